/*
 * Works out the menu as plain data from the user, the shop's activity and the number of shops.
 * `sectionsMenu` first settles the case of a user with a post, then finds out which routes are
 * already tabs, and adds entries section by section in display order. The two small builders make
 * the two kinds of entry, one that goes to an address and one that opens a page over the shell.
 */
#include "app/menu_entrees.h"

#include "shared/icone.h"

#include <QSet>

namespace Kovalu::App {
namespace {

using Models::Activite::Fonction;
using Models::Activite::Metier;

// `route` marks the current entry and `adresse` is where a click goes; they differ only when an
// address is given. The dashboard entry is marked on "/dashboard" but goes to
// "/dashboard?tableau=1".
EntreeMenu aller(const char *libelle, char16_t icone, const char *route, const char *adresse = nullptr)
{
    return {QString::fromUtf8(libelle), icone, QString::fromLatin1(route),
            AllerVers{QString::fromLatin1(adresse ? adresse : route)}};
}

// Such a page has no address, so the entry has no route and is never shown as active.
EntreeMenu ouvrir(const char *libelle, char16_t icone, PageMenu page)
{
    return {QString::fromUtf8(libelle), icone, std::nullopt, OuvrirPage{page}};
}

} // namespace

QList<SectionMenu> sectionsMenu(const ContexteMenu &contexte)
{
    const auto reglages = aller("Réglages", Shared::Icones::reglages, "/settings");
    const auto &utilisateur = contexte.utilisateur;
    // A user assigned to a post gets the settings and nothing else, whatever the activity offers.
    if (utilisateur && utilisateur->poste)
        return {{QStringLiteral("Mon compte"), {reglages}}};

    const auto &activite = contexte.activite;
    const auto poste = utilisateur ? utilisateur->poste : std::nullopt;
    // Routes already offered as tabs, gathered so that quotes, history and customers do not appear
    // both there and in the menu.
    QSet<QString> routesOnglets;
    for (const auto &onglet : ongletsPour(activite, poste))
        routesOnglets.insert(onglet.route);
    const auto estOnglet = [&](const char *route) { return routesOnglets.contains(QString::fromLatin1(route)); };

    QList<SectionMenu> sections;
    if (activite.metier() == Metier::restaurant) {
        SectionMenu restaurant{QStringLiteral("Restaurant"), {}};
        // The query has to stay in the address: the route guard receives its presence as `tableau`
        // when it applies the restaurant rules.
        restaurant.entrees << aller("Tableau de bord", Shared::Icones::tableauDeBord, "/dashboard", "/dashboard?tableau=1");
        if (activite.a(Fonction::tables))
            restaurant.entrees << aller("Écran cuisine", Shared::Icones::poele, "/cuisine")
                               << ouvrir("Tables de la salle", Shared::Icones::tableRestaurant, PageMenu::planSalle)
                               << ouvrir("Annulations et offerts", Shared::Icones::historique, PageMenu::journal);
        restaurant.entrees << ouvrir("Options et suppléments", Shared::Icones::reglagesFins, PageMenu::optionsMenu);
        sections << restaurant;
    }

    // Starts with an entry that depends on no condition, so the section is never empty even if all
    // the others are tabs.
    SectionMenu ventes{QStringLiteral("Ventes"), {aller("Ma caisse", Shared::Icones::portefeuille, "/sessions")}};
    if (activite.a(Fonction::devis) && !estOnglet("/devis"))
        ventes.entrees << aller("Devis", Shared::Icones::devis, "/devis");
    if (!estOnglet("/historique"))
        ventes.entrees << aller("Historique", Shared::Icones::ticket, "/historique");
    if (!estOnglet("/tiers"))
        ventes.entrees << aller(activite.a(Fonction::credits) ? "Clients et crédits" : "Clients et fournisseurs", Shared::Icones::clients,
                                "/tiers");
    sections << ventes;

    SectionMenu produits{QStringLiteral("Produits"), {aller("Rayons", Shared::Icones::rayon, "/categories")}};
    if (activite.a(Fonction::inventaire))
        produits.entrees << aller("Compter le stock", Shared::Icones::inventaire, "/stock/inventaires");
    if (activite.a(Fonction::arrivages))
        produits.entrees << aller("Arrivages", Shared::Icones::livraison, "/stock/commandes");
    produits.entrees << aller("Entrées et sorties", Shared::Icones::echange, "/stock/mouvements");
    if (activite.a(Fonction::transferts))
        produits.entrees << aller("Autres boutiques", Shared::Icones::magasin, "/stock/transferts");
    sections << produits;

    SectionMenu compte{QStringLiteral("Mon compte"), {ouvrir("Équipe", Shared::Icones::equipe, PageMenu::equipe)}};
    const bool proprietaire = utilisateur && utilisateur->isOwner();
    // An unknown number of shops counts as 0. A user who is not an owner sees the entry from 2
    // shops on, while an owner sees it in all cases.
    if (proprietaire || contexte.nombreBoutiques.value_or(0) > 1)
        compte.entrees << ouvrir("Mes boutiques", Shared::Icones::boutique, PageMenu::mesBoutiques);
    compte.entrees << aller("Matériel Kovalu", Shared::Icones::panier, "/boutique/shop")
                   << ouvrir("Mon activité", Shared::Icones::reglagesFins, PageMenu::monActivite) << reglages;
    sections << compte;
    return sections;
}

bool entreeActive(const EntreeMenu &entree, const QString &emplacement)
{
    // The location may go deeper than the route: "/stock/inventaires/12" still marks
    // "/stock/inventaires".
    return entree.route && emplacement.startsWith(*entree.route);
}

} // namespace Kovalu::App
