/*
 * Builds the ordered list of application tiles that suits a shop's activity and user, and opens
 * the tile that is chosen. A tile carries its way of opening as data: a direct action, a route, or
 * a function that makes a page. Pages and the scanner are reached through a shared set of
 * factories, looked up when the tile is used rather than when the list is built, so they can be
 * registered or replaced after the list exists.
 */
#include "shared/applications/application_kovi.h"

#include "shared/icone.h"

namespace Kovalu::Shared::Applications {

using Models::Activite::Fonction;
using Models::Activite::Metier;

// Returns a modifiable reference to the single instance, created on the first call, so it can be
// filled during start-up without depending on the order of static initialisation.
FabriquesApplications &fabriquesApplications()
{
    static FabriquesApplications fabriques;
    return fabriques;
}

// The first one set wins, in the order action, route, page. If the matching navigation callback is
// absent, nothing happens. A page is handed over as its factory, not yet built.
void ApplicationKovi::ouvrir(QWidget *contexte, const NavigationApplications &navigation) const
{
    if (action) {
        action(contexte);
    } else if (route) {
        if (navigation.allerA)
            navigation.allerA(*route);
    } else if (page) {
        if (navigation.ouvrirPage)
            navigation.ouvrirPage(contexte, page);
    }
}

namespace {

ApplicationKovi versRoute(const QString &libelle, char16_t icone, const QString &route, bool miroir = false)
{
    ApplicationKovi a;
    a.libelle = libelle;
    a.icone = icone;
    a.route = route;
    a.miroir = miroir;
    return a;
}

// Takes a pointer to a member of the factories, which names the entry to use without reading it
// yet.
ApplicationKovi versPage(const QString &libelle, char16_t icone, std::function<QWidget *()> FabriquesApplications::*page)
{
    ApplicationKovi a;
    a.libelle = libelle;
    a.icone = icone;
    a.page = [page]() -> QWidget * {
        const auto &fabrique = fabriquesApplications().*page;
        // An unregistered factory yields a null widget, so whoever calls page() must accept null.
        return fabrique ? fabrique() : nullptr;
    };
    return a;
}

} // namespace

// The tiles keep the order in which they are appended. A warehouse with no optional function and a
// user who is not the owner gets 8: Produits, Rayons, Entrées et sorties, Recevoir un bon, Équipe,
// Matériel, Mon activité and Réglages. An ordinary shop under the same conditions gets 12.
QList<ApplicationKovi> applicationsPour(const Models::Activite::ActiviteBoutique &activite, bool proprietaire)
{
    const bool entrepot = activite.metier() == Metier::entrepot;
    const bool restaurant = activite.metier() == Metier::restaurant;
    QList<ApplicationKovi> tuiles;
    if (!entrepot) {
        ApplicationKovi vendre = versRoute(QStringLiteral("Vendre"), Icones::caisse, QStringLiteral("/caisse"));
        // No other tile is marked this way here, and a warehouse does not receive this one.
        vendre.principale = true;
        tuiles.append(vendre);
    }
    tuiles.append(versRoute(restaurant ? QStringLiteral("Menu") : QStringLiteral("Produits"), Icones::stock, QStringLiteral("/stock")));
    if (!entrepot) {
        // The credit function changes the label alone; both names lead to the same route.
        tuiles.append(versRoute(activite.a(Fonction::credits) ? QStringLiteral("Crédits") : QStringLiteral("Clients"),
                                Icones::livreComptes, QStringLiteral("/tiers"), true));
        tuiles.append(versRoute(QStringLiteral("Historique"), Icones::ticket, QStringLiteral("/historique"), true));
        tuiles.append(versRoute(QStringLiteral("Ma caisse"), Icones::especes, QStringLiteral("/sessions")));
        // Nested in the non-warehouse branch, so a warehouse gets no quotes tile even with the
        // function enabled.
        if (activite.a(Fonction::devis))
            tuiles.append(versRoute(QStringLiteral("Devis"), Icones::devis, QStringLiteral("/devis")));
    }
    // Both conditions are needed: tables enabled in another trade add neither of these tiles.
    if (restaurant && activite.a(Fonction::tables)) {
        tuiles.append(versRoute(QStringLiteral("Salle"), Icones::tableRestaurant, QStringLiteral("/salle")));
        tuiles.append(versRoute(QStringLiteral("Cuisine"), Icones::poele, QStringLiteral("/cuisine")));
    }
    tuiles.append(versRoute(QStringLiteral("Rayons"), Icones::rayonBis, QStringLiteral("/categories")));
    if (activite.a(Fonction::inventaire))
        tuiles.append(versRoute(QStringLiteral("Inventaire"), Icones::inventaire, QStringLiteral("/stock/inventaires")));
    if (activite.a(Fonction::arrivages))
        tuiles.append(versRoute(QStringLiteral("Arrivages"), Icones::livraison, QStringLiteral("/stock/commandes"), true));
    tuiles.append(versRoute(QStringLiteral("Entrées et sorties"), Icones::echangeVertical, QStringLiteral("/stock/mouvements")));
    ApplicationKovi bon;
    bon.libelle = QStringLiteral("Recevoir un bon");
    bon.icone = Icones::scannerQr;
    // The scanner is looked up on each press; while none is registered, the tile stays visible and
    // pressing it does nothing.
    bon.action = [](QWidget *contexte) {
        if (const auto &scanner = fabriquesApplications().scannerUnBon)
            scanner(contexte);
    };
    tuiles.append(bon);
    if (activite.a(Fonction::transferts))
        tuiles.append(versRoute(entrepot ? QStringLiteral("Envois") : QStringLiteral("Transferts"), Icones::echange,
                                QStringLiteral("/stock/transferts")));
    tuiles.append(versPage(QStringLiteral("Équipe"), Icones::equipeBis, &FabriquesApplications::equipe));
    // Only the owner gets this tile, whatever the trade.
    if (proprietaire)
        tuiles.append(versPage(QStringLiteral("Boutiques"), Icones::boutique, &FabriquesApplications::boutiques));
    tuiles.append(versRoute(QStringLiteral("Matériel"), Icones::sacAchats, QStringLiteral("/boutique/shop")));
    tuiles.append(versPage(QStringLiteral("Mon activité"), Icones::reglagesFins, &FabriquesApplications::monActivite));
    tuiles.append(versRoute(QStringLiteral("Réglages"), Icones::reglages, QStringLiteral("/settings")));
    return tuiles;
}

} // namespace Kovalu::Shared::Applications
