#include "shared/applications/application_kovi.h"

namespace Kovalu::Shared::Applications {

using Models::Activite::Fonction;
using Models::Activite::Metier;

FabriquesApplications &fabriquesApplications()
{
    static FabriquesApplications fabriques;
    return fabriques;
}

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

ApplicationKovi versPage(const QString &libelle, char16_t icone, std::function<QWidget *()> FabriquesApplications::*page)
{
    ApplicationKovi a;
    a.libelle = libelle;
    a.icone = icone;
    a.page = [page]() -> QWidget * {
        const auto &fabrique = fabriquesApplications().*page;
        return fabrique ? fabrique() : nullptr;
    };
    return a;
}

} // namespace

QList<ApplicationKovi> applicationsPour(const Models::Activite::ActiviteBoutique &activite, bool proprietaire)
{
    const bool entrepot = activite.metier() == Metier::entrepot;
    const bool restaurant = activite.metier() == Metier::restaurant;
    QList<ApplicationKovi> tuiles;
    if (!entrepot) {
        ApplicationKovi vendre = versRoute(QStringLiteral("Vendre"), 0xF17E, QStringLiteral("/caisse"));
        vendre.principale = true;
        tuiles.append(vendre);
    }
    tuiles.append(versRoute(restaurant ? QStringLiteral("Menu") : QStringLiteral("Produits"), 0xE1A1, QStringLiteral("/stock")));
    if (!entrepot) {
        tuiles.append(versRoute(activite.a(Fonction::credits) ? QStringLiteral("Crédits") : QStringLiteral("Clients"),
                                0xEA19, QStringLiteral("/tiers"), true));
        tuiles.append(versRoute(QStringLiteral("Historique"), 0xEF6E, QStringLiteral("/historique"), true));
        tuiles.append(versRoute(QStringLiteral("Ma caisse"), 0xEF63, QStringLiteral("/sessions")));
        if (activite.a(Fonction::devis))
            tuiles.append(versRoute(QStringLiteral("Devis"), 0xF88C, QStringLiteral("/devis")));
    }
    if (restaurant && activite.a(Fonction::tables)) {
        tuiles.append(versRoute(QStringLiteral("Salle"), 0xEAC6, QStringLiteral("/salle")));
        tuiles.append(versRoute(QStringLiteral("Cuisine"), 0xF543, QStringLiteral("/cuisine")));
    }
    tuiles.append(versRoute(QStringLiteral("Rayons"), 0xE72C, QStringLiteral("/categories")));
    if (activite.a(Fonction::inventaire))
        tuiles.append(versRoute(QStringLiteral("Inventaire"), 0xF0C5, QStringLiteral("/stock/inventaires")));
    if (activite.a(Fonction::arrivages))
        tuiles.append(versRoute(QStringLiteral("Arrivages"), 0xE558, QStringLiteral("/stock/commandes"), true));
    tuiles.append(versRoute(QStringLiteral("Entrées et sorties"), 0xE8D5, QStringLiteral("/stock/mouvements")));
    ApplicationKovi bon;
    bon.libelle = QStringLiteral("Recevoir un bon");
    bon.icone = 0xF206;
    bon.action = [](QWidget *contexte) {
        if (const auto &scanner = fabriquesApplications().scannerUnBon)
            scanner(contexte);
    };
    tuiles.append(bon);
    if (activite.a(Fonction::transferts))
        tuiles.append(versRoute(entrepot ? QStringLiteral("Envois") : QStringLiteral("Transferts"), 0xE8D4,
                                QStringLiteral("/stock/transferts")));
    tuiles.append(versPage(QStringLiteral("Équipe"), 0xEA21, &FabriquesApplications::equipe));
    if (proprietaire)
        tuiles.append(versPage(QStringLiteral("Boutiques"), 0xEA12, &FabriquesApplications::boutiques));
    tuiles.append(versRoute(QStringLiteral("Matériel"), 0xF1CC, QStringLiteral("/boutique/shop")));
    tuiles.append(versPage(QStringLiteral("Mon activité"), 0xE429, &FabriquesApplications::monActivite));
    tuiles.append(versRoute(QStringLiteral("Réglages"), 0xE8B8, QStringLiteral("/settings")));
    return tuiles;
}

} // namespace Kovalu::Shared::Applications
