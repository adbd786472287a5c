#include "app/menu_entrees.h"

#include <QSet>

namespace Kovalu::App {
namespace {

using Models::Activite::Fonction;
using Models::Activite::Metier;

EntreeMenu aller(const char *libelle, char16_t icone, const char *route, const char *adresse = nullptr)
{
    return {QString::fromUtf8(libelle), icone, QString::fromLatin1(route),
            AllerVers{QString::fromLatin1(adresse ? adresse : route)}};
}

EntreeMenu ouvrir(const char *libelle, char16_t icone, PageMenu page)
{
    return {QString::fromUtf8(libelle), icone, std::nullopt, OuvrirPage{page}};
}

} // namespace

QList<SectionMenu> sectionsMenu(const ContexteMenu &contexte)
{
    const auto reglages = aller("Réglages", 0xE8B8, "/settings");
    const auto &utilisateur = contexte.utilisateur;
    if (utilisateur && utilisateur->poste)
        return {{QStringLiteral("Mon compte"), {reglages}}};

    const auto &activite = contexte.activite;
    const auto poste = utilisateur ? utilisateur->poste : std::nullopt;
    QSet<QString> routesOnglets;
    for (const auto &onglet : ongletsPour(activite, poste))
        routesOnglets.insert(onglet.route);
    const auto estOnglet = [&](const char *route) { return routesOnglets.contains(QString::fromLatin1(route)); };

    QList<SectionMenu> sections;
    if (activite.metier() == Metier::restaurant) {
        SectionMenu restaurant{QStringLiteral("Restaurant"), {}};
        restaurant.entrees << aller("Tableau de bord", 0xE871, "/dashboard", "/dashboard?tableau=1");
        if (activite.a(Fonction::tables))
            restaurant.entrees << aller("Écran cuisine", 0xF543, "/cuisine")
                               << ouvrir("Tables de la salle", 0xEAC6, PageMenu::planSalle)
                               << ouvrir("Annulations et offerts", 0xE889, PageMenu::journal);
        restaurant.entrees << ouvrir("Options et suppléments", 0xE429, PageMenu::optionsMenu);
        sections << restaurant;
    }

    SectionMenu ventes{QStringLiteral("Ventes"), {aller("Ma caisse", 0xE850, "/sessions")}};
    if (activite.a(Fonction::devis) && !estOnglet("/devis"))
        ventes.entrees << aller("Devis", 0xF88C, "/devis");
    if (!estOnglet("/historique"))
        ventes.entrees << aller("Historique", 0xEF6E, "/historique");
    if (!estOnglet("/tiers"))
        ventes.entrees << aller(activite.a(Fonction::credits) ? "Clients et crédits" : "Clients et fournisseurs", 0xF233,
                                "/tiers");
    sections << ventes;

    SectionMenu produits{QStringLiteral("Produits"), {aller("Rayons", 0xE574, "/categories")}};
    if (activite.a(Fonction::inventaire))
        produits.entrees << aller("Compter le stock", 0xF0C5, "/stock/inventaires");
    if (activite.a(Fonction::arrivages))
        produits.entrees << aller("Arrivages", 0xE558, "/stock/commandes");
    produits.entrees << aller("Entrées et sorties", 0xE8D4, "/stock/mouvements");
    if (activite.a(Fonction::transferts))
        produits.entrees << aller("Autres boutiques", 0xE8D1, "/stock/transferts");
    sections << produits;

    SectionMenu compte{QStringLiteral("Mon compte"), {ouvrir("Équipe", 0xE7EF, PageMenu::equipe)}};
    const bool proprietaire = utilisateur && utilisateur->isOwner();
    if (proprietaire || contexte.nombreBoutiques.value_or(0) > 1)
        compte.entrees << ouvrir("Mes boutiques", 0xEA12, PageMenu::mesBoutiques);
    compte.entrees << aller("Matériel Kovalu", 0xE8CC, "/boutique/shop")
                   << ouvrir("Mon activité", 0xE429, PageMenu::monActivite) << reglages;
    sections << compte;
    return sections;
}

bool entreeActive(const EntreeMenu &entree, const QString &emplacement)
{
    return entree.route && emplacement.startsWith(*entree.route);
}

} // namespace Kovalu::App
