/*
 * Checks the rules that decide where a user may go and what the shell offers there: redirects,
 * tabs, the back action and the menu. The larger tests are tables of cases run by one loop, which
 * adds the case's name to the failure message, so a rule is changed by editing a row. Tabs and
 * menu entries are first flattened to their labels, so a comparison covers both content and order.
 */
#include "app/garde.h"
#include "app/menu_entrees.h"
#include "app/onglets.h"
#include "support/fixtures_coque.h"

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using namespace Testing::Coque;

// One navigation and its outcome: `attendu` is empty when the page may be shown, and otherwise
// holds the address to go to instead.
struct CasGarde {
    const char *nom;
    EtatGarde etat;
    const char *adresse;
    std::optional<QString> attendu;
};

TEST(Garde, DecideOuMeneChaqueNavigation)
{
    // The functions switched on matter as much as the trade: /salle is open to `restaurant` but
    // leads to /caisse for `restaurantSansTables`.
    const auto boutique = activite(Metier::boutique, {Fonction::credits});
    const auto restaurant = activite(Metier::restaurant, {Fonction::tables});
    const auto restaurantSansTables = activite(Metier::restaurant);
    const auto entrepot = activite(Metier::entrepot, {Fonction::arrivages});
    // When nobody is signed in, the expired session's method picks the page: "pin" gives
    // /login-pin, "email" and "google" give /login, and an unknown or absent value falls back to
    // /bienvenue. The last row leaves `activite` unset, and then even /devis passes, which a shop
    // without that function refuses.
    const std::vector<CasGarde> cas = {
        {"déconnecté vers une page publique", {}, "/login", std::nullopt},
        {"déconnecté sans expiration", {}, "/caisse", "/bienvenue"},
        {"expiration après un code", {.sessionExpiree = "pin"}, "/caisse", "/login-pin"},
        {"expiration après un e-mail", {.sessionExpiree = "email"}, "/caisse", "/login"},
        {"expiration après Google", {.sessionExpiree = "google"}, "/stock", "/login"},
        {"expiration inconnue", {.sessionExpiree = "autre"}, "/stock", "/bienvenue"},
        {"connecté sur la connexion", {.utilisateur = patron(), .activite = boutique}, "/login", "/dashboard"},
        {"connecté sur l'inscription", {.utilisateur = patron(), .activite = boutique}, "/register/email", "/dashboard"},
        {"boutique sur l'accueil", {.utilisateur = patron(), .activite = boutique}, "/dashboard", std::nullopt},
        {"restaurant : l'accueil est la caisse", {.utilisateur = patron(), .activite = restaurant}, "/dashboard", "/caisse"},
        {"restaurant : tableau demandé", {.utilisateur = patron(), .activite = restaurant}, "/dashboard?tableau=1",
         std::nullopt},
        {"restaurant : les tendances du tableau", {.utilisateur = patron(), .activite = restaurant}, "/dashboard/tendances",
         std::nullopt},
        {"cuisine dans une boutique", {.utilisateur = avecPoste("CUISINE"), .activite = boutique}, "/cuisine", std::nullopt},
        {"restaurant sans tables : salle", {.utilisateur = patron(), .activite = restaurantSansTables}, "/salle", "/caisse"},
        {"restaurant avec tables : salle", {.utilisateur = patron(), .activite = restaurant}, "/salle", std::nullopt},
        {"cuisine sur le stock", {.utilisateur = avecPoste("CUISINE"), .activite = restaurant}, "/stock", "/cuisine"},
        {"cuisine sur les réglages", {.utilisateur = avecPoste("CUISINE"), .activite = restaurant}, "/settings",
         std::nullopt},
        {"serveur sur la caisse", {.utilisateur = avecPoste("SERVEUR"), .activite = restaurant}, "/caisse", "/salle"},
        {"serveur en cuisine", {.utilisateur = avecPoste("SERVEUR"), .activite = restaurant}, "/cuisine", std::nullopt},
        {"boutique : pages du restaurant", {.utilisateur = patron(), .activite = boutique}, "/commandes-salle",
         "/dashboard"},
        {"entrepôt sans caisse", {.utilisateur = patron(), .activite = entrepot}, "/caisse", "/dashboard"},
        {"entrepôt sans clients", {.utilisateur = patron(), .activite = entrepot}, "/tiers", "/dashboard"},
        {"devis éteints", {.utilisateur = patron(), .activite = boutique}, "/devis/42", "/dashboard"},
        {"transferts éteints", {.utilisateur = gerant(), .activite = boutique}, "/stock/transferts", "/dashboard"},
        {"arrivages allumés", {.utilisateur = gerant(), .activite = entrepot}, "/stock/commandes/5", std::nullopt},
        {"activité inconnue : tout est permis", {.utilisateur = gerant()}, "/devis", std::nullopt},
    };
    for (const auto &c : cas) {
        const QString adresse = QString::fromUtf8(c.adresse);
        // The guard takes the bare path, so "/dashboard?tableau=1" becomes "/dashboard" plus a
        // true flag; an address without '?' comes out whole.
        const auto location = adresse.section(u'?', 0, 0);
        EXPECT_EQ(redirectionGarde(c.etat, location, adresse.contains(QLatin1String("tableau="))), c.attendu) << c.nom;
    }
}

QStringList libelles(const QList<OngletNav> &onglets)
{
    QStringList l;
    for (const auto &o : onglets)
        l << o.libelle;
    return l;
}

TEST(Onglets, SuiventMetierPosteEtFonctions)
{
    // An empty `poste` stands for a user without a post, whose tabs follow from the trade and its
    // functions.
    struct Cas {
        const char *nom;
        ActiviteBoutique activite;
        std::optional<QString> poste;
        QStringList attendus;
    };
    // CUISINE leaves one tab in a restaurant but changes nothing in a shop. Functions add tabs or
    // swap them, as in the depot, where Devis takes the place of Historique. Without a trade yet,
    // the list equals that of a shop with credits.
    const std::vector<Cas> cas = {
        {"cuisine", activite(Metier::restaurant, {Fonction::tables}), "CUISINE", {"Cuisine"}},
        {"serveur", activite(Metier::restaurant, {Fonction::tables}), "SERVEUR", {"Salle", "Commandes", "Cuisine"}},
        {"restaurant avec tables", activite(Metier::restaurant, {Fonction::tables}), std::nullopt,
         {"Vendre", "Salle", "Commandes", "Historique", "Menu"}},
        {"restaurant sans tables", activite(Metier::restaurant), std::nullopt, {"Vendre", "Historique", "Menu"}},
        {"entrepôt nu", activite(Metier::entrepot), std::nullopt, {"Accueil", "Stock"}},
        {"entrepôt complet", activite(Metier::entrepot, {Fonction::arrivages, Fonction::transferts}), std::nullopt,
         {"Accueil", "Recevoir", "Envoyer", "Stock"}},
        {"dépôt avec devis", activite(Metier::depot, {Fonction::devis}), std::nullopt,
         {"Accueil", "Vendre", "Devis", "Clients", "Stock"}},
        {"dépôt sans devis", activite(Metier::depot), std::nullopt, {"Accueil", "Vendre", "Historique", "Clients", "Stock"}},
        {"boutique avec crédits", activite(Metier::boutique, {Fonction::credits}), std::nullopt,
         {"Accueil", "Vendre", "Historique", "Crédits", "Produits"}},
        {"boutique sans crédits", activite(Metier::boutique), std::nullopt, {"Accueil", "Vendre", "Historique", "Produits"}},
        {"cuisinier hors restaurant", activite(Metier::boutique), "CUISINE",
         {"Accueil", "Vendre", "Historique", "Produits"}},
        {"pas encore de métier", ActiviteBoutique::sansMetier(), std::nullopt,
         {"Accueil", "Vendre", "Historique", "Crédits", "Produits"}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(libelles(ongletsPour(c.activite, c.poste)), c.attendus) << c.nom;
}

TEST(Onglets, LePremierPrefixeGagneEtLesAutresPagesMontrentPlus)
{
    // With both functions on, the tabs are Accueil 0, Recevoir 1, Envoyer 2 and Stock 3, the
    // indexes expected below.
    const auto onglets = ongletsPour(activite(Metier::entrepot, {Fonction::arrivages, Fonction::transferts}), {});
    // Both paths begin with /stock, yet the order page belongs to Recevoir, which comes before
    // Stock; the movements page falls through to Stock.
    EXPECT_EQ(ongletSelectionne(onglets, "/stock/commandes/5"), 1);
    EXPECT_EQ(ongletSelectionne(onglets, "/stock/mouvements"), 3);
    EXPECT_EQ(ongletSelectionne(onglets, "/settings"), std::nullopt);
    EXPECT_TRUE(iconeDirectionnelle(onglets[1].icone));
}

TEST(Onglets, RetourFermeLeMenuPuisRevientAccueilPuisDemandeDeQuitter)
{
    const auto onglets = ongletsPour(activite(Metier::boutique), {});
    // The open menu wins even on the home page. With it closed, the back action goes home first,
    // and from /dashboard it asks about quitting.
    EXPECT_EQ(actionRetour(true, "/dashboard", onglets), ActionRetour::fermerMenu);
    EXPECT_EQ(actionRetour(false, "/stock", onglets), ActionRetour::allerAccueil);
    EXPECT_EQ(actionRetour(false, "/dashboard", onglets), ActionRetour::demanderQuitter);
}

QStringList entrees(const QList<SectionMenu> &sections)
{
    QStringList l;
    for (const auto &s : sections) {
        // Brackets mark the titles in the flat list, so an entry that moves to another section
        // changes the result even when its label stays the same.
        l << u'[' + s.titre + u']';
        for (const auto &e : s.entrees)
            l << e.libelle;
    }
    return l;
}

TEST(Menu, OffreCeQuiNestPasDejaUnOnglet)
{
    struct Cas {
        const char *nom;
        ContexteMenu contexte;
        QStringList attendus;
    };
    // Entries depend on the tabs: a shop with credits has a Crédits tab and no "Clients et
    // fournisseurs" here, while one without credits gets that entry. "Mes boutiques" is missing
    // for a `gerant()` with one shop, and present for one with two and for a shop's `patron()`,
    // whose row gives no count.
    const std::vector<Cas> cas = {
        {"serveur", {.utilisateur = avecPoste("SERVEUR"), .activite = activite(Metier::restaurant)},
         {"[Mon compte]", "Réglages"}},
        {"boutique avec crédits et devis", {.utilisateur = patron(), .activite = activite(Metier::boutique, {Fonction::credits, Fonction::devis})},
         {"[Ventes]", "Ma caisse", "Devis", "[Produits]", "Rayons", "Entrées et sorties", "[Mon compte]", "Équipe",
          "Mes boutiques", "Matériel Kovalu", "Mon activité", "Réglages"}},
        {"boutique sans crédits, gérant d'une boutique", {.utilisateur = gerant(), .activite = activite(Metier::boutique), .nombreBoutiques = 1},
         {"[Ventes]", "Ma caisse", "Clients et fournisseurs", "[Produits]", "Rayons", "Entrées et sorties",
          "[Mon compte]", "Équipe", "Matériel Kovalu", "Mon activité", "Réglages"}},
        {"dépôt avec devis, gérant de deux boutiques",
         {.utilisateur = gerant(), .activite = activite(Metier::depot, {Fonction::devis, Fonction::inventaire, Fonction::transferts}),
          .nombreBoutiques = 2},
         {"[Ventes]", "Ma caisse", "Historique", "[Produits]", "Rayons", "Compter le stock", "Entrées et sorties",
          "Autres boutiques", "[Mon compte]", "Équipe", "Mes boutiques", "Matériel Kovalu", "Mon activité", "Réglages"}},
        {"restaurant sans tables", {.utilisateur = patron(), .activite = activite(Metier::restaurant)},
         {"[Restaurant]", "Tableau de bord", "Options et suppléments", "[Ventes]", "Ma caisse",
          "Clients et fournisseurs", "[Produits]", "Rayons", "Entrées et sorties", "[Mon compte]", "Équipe",
          "Mes boutiques", "Matériel Kovalu", "Mon activité", "Réglages"}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(entrees(sectionsMenu(c.contexte)), c.attendus) << c.nom;
}

TEST(Menu, MarqueLEcranCourantEtDemandeLeTableauDuRestaurant)
{
    // A restaurant has no Accueil tab, so its menu offers the dashboard; `arrivages` adds the
    // entry looked up first.
    const auto sections = sectionsMenu({.utilisateur = patron(), .activite = activite(Metier::restaurant, {Fonction::arrivages})});
    const auto trouver = [&](const QString &libelle) {
        for (const auto &s : sections)
            for (const auto &e : s.entrees)
                if (e.libelle == libelle)
                    return e;
        // A missing label is recorded as a failure without stopping, since FAIL and ASSERT need a
        // function returning void. The empty entry lets the checks below run on.
        ADD_FAILURE() << libelle.toStdString();
        return EntreeMenu{};
    };
    EXPECT_TRUE(entreeActive(trouver("Arrivages"), "/stock/commandes/12"));
    // The entry is matched on the path: its own address carries a query, which the current
    // location lacks.
    EXPECT_TRUE(entreeActive(trouver("Tableau de bord"), "/dashboard"));
    // The query is needed because the guard sends a restaurant from plain /dashboard to /caisse.
    // The outer parentheses keep the macro from splitting the expression at the comma inside the
    // template arguments.
    EXPECT_EQ(trouver("Tableau de bord").action, (std::variant<AllerVers, OuvrirPage>(AllerVers{"/dashboard?tableau=1"})));
    EXPECT_FALSE(entreeActive(trouver("Équipe"), "/dashboard"));
}

} // namespace
} // namespace Kovalu::App
