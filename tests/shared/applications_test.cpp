/*
 * Checks which application tiles a shop profile yields, how a tile opens, and how the grid lays
 * tiles out. Profiles built from a trade and its features go through applicationsPour, and the
 * resulting list is compared by label, by destination, or by the geometry of a GrilleApplications
 * made from it. Pages and actions come from the global fabriquesApplications(), so the test that
 * fills it must empty it again before it ends.
 */
#include "shared/applications/application_kovi.h"
#include "shared/applications/grille_applications.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Models::Activite;
using namespace Kovalu::Shared::Applications;

namespace {

// Keeps the order of the tiles, so comparing two label lists checks their position as well as
// their presence.
QStringList libelles(const QList<ApplicationKovi> &tuiles)
{
    QStringList l;
    for (const ApplicationKovi &t : tuiles)
        l << t.libelle;
    return l;
}

ActiviteBoutique profil(const char *metier, QStringList fonctions)
{
    return ActiviteBoutique::depuis(fonctions, QString::fromLatin1(metier));
}

} // namespace

TEST(ApplicationsPour, TilesOfEachTradeAndFeatures)
{
    struct Cas {
        const char *nom;
        ActiviteBoutique activite;
        bool proprietaire;
        QStringList attendus;
    };
    // The tail for a non-owner. Owner cases write their list in full because "Boutiques" falls
    // inside this tail, between "Équipe" and "Matériel".
    const QStringList fin = {"Équipe", "Matériel", "Mon activité", "Réglages"};
    // The same feature can act differently by trade: "tables" adds "Salle" and "Cuisine" to a
    // RESTAURANT but nothing to a BOUTIQUE, and "transferts" reads "Envois" for an ENTREPOT but
    // "Transferts" for a DEPOT. "credits" turns "Clients" into "Crédits" where selling exists; an
    // ENTREPOT gets neither, nor "Devis". A profile not loaded yet shows the optional tiles rather
    // than hiding them.
    const Cas cas[] = {
        {"boutique sans fonction", profil("BOUTIQUE", {}), false,
         QStringList{"Vendre", "Produits", "Clients", "Historique", "Ma caisse", "Rayons", "Entrées et sorties",
                     "Recevoir un bon"} + fin},
        {"boutique, propriétaire", profil("BOUTIQUE", {}), true,
         {"Vendre", "Produits", "Clients", "Historique", "Ma caisse", "Rayons", "Entrées et sorties", "Recevoir un bon",
          "Équipe", "Boutiques", "Matériel", "Mon activité", "Réglages"}},
        {"restaurant à table avec devis", profil("RESTAURANT", {"tables", "devis", "credits"}), false,
         QStringList{"Vendre", "Menu", "Crédits", "Historique", "Ma caisse", "Devis", "Salle", "Cuisine", "Rayons",
                     "Entrées et sorties", "Recevoir un bon"} + fin},
        {"restaurant sans table", profil("RESTAURANT", {}), false,
         QStringList{"Vendre", "Menu", "Clients", "Historique", "Ma caisse", "Rayons", "Entrées et sorties",
                     "Recevoir un bon"} + fin},
        {"boutique avec tables", profil("BOUTIQUE", {"tables"}), false,
         QStringList{"Vendre", "Produits", "Clients", "Historique", "Ma caisse", "Rayons", "Entrées et sorties",
                     "Recevoir un bon"} + fin},
        {"entrepôt avec crédits, devis et transferts", profil("ENTREPOT", {"credits", "devis", "transferts"}), false,
         QStringList{"Produits", "Rayons", "Entrées et sorties", "Recevoir un bon", "Envois"} + fin},
        {"dépôt complet", profil("DEPOT", {"inventaire", "arrivages", "transferts"}), true,
         {"Vendre", "Produits", "Clients", "Historique", "Ma caisse", "Rayons", "Inventaire", "Arrivages",
          "Entrées et sorties", "Recevoir un bon", "Transferts", "Équipe", "Boutiques", "Matériel", "Mon activité",
          "Réglages"}},
        {"profil pas encore chargé", ActiviteBoutique::inconnue(), false,
         QStringList{"Vendre", "Produits", "Crédits", "Historique", "Ma caisse", "Devis", "Rayons", "Inventaire",
                     "Arrivages", "Entrées et sorties", "Recevoir un bon", "Transferts"} + fin},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(libelles(applicationsPour(c.activite, c.proprietaire)), c.attendus) << c.nom;
}

TEST(ApplicationsPour, EveryTileOpensExactlyOneWay)
{
    for (const auto &activite : {ActiviteBoutique::inconnue(), profil("RESTAURANT", {"tables"}), profil("ENTREPOT", {})}) {
        for (const ApplicationKovi &t : applicationsPour(activite, true)) {
            // Adds the three ways of opening as 0 or 1, so a tile with none gives 0 and one with
            // two gives 2; both fail.
            const int facons = int(t.route.has_value()) + int(bool(t.page)) + int(bool(t.action));
            EXPECT_EQ(facons, 1) << t.libelle.toStdString();
            EXPECT_EQ(t.principale, t.libelle == "Vendre");
        }
    }
    const auto tuiles = applicationsPour(profil("BOUTIQUE", {"arrivages"}), true);
    auto tuile = [&](const char *libelle) {
        // The result is dereferenced directly, so the label must be among the tiles; "arrivages"
        // is switched on above for that reason. fromUtf8 keeps the accents of "Réglages" and
        // "Matériel" intact.
        return *std::find_if(tuiles.begin(), tuiles.end(), [&](auto &t) { return t.libelle == QString::fromUtf8(libelle); });
    };
    EXPECT_EQ(tuile("Vendre").route, "/caisse");
    EXPECT_EQ(tuile("Vendre").icone, 0xF17E);
    EXPECT_EQ(tuile("Arrivages").route, "/stock/commandes");
    EXPECT_TRUE(tuile("Arrivages").miroir);
    EXPECT_EQ(tuile("Réglages").route, "/settings");
    EXPECT_EQ(tuile("Matériel").route, "/boutique/shop");
}

TEST(ApplicationsPour, OpeningGoesPushesOrRuns)
{
    QStringList allees;
    int pages = 0;
    NavigationApplications navigation{
        .allerA = [&](const QString &route) { allees << route; },
        .ouvrirPage = [&](QWidget *, std::function<QWidget *()> page) {
            ++pages;
            // The page is built to prove that its factory runs, then deleted here since nothing
            // else takes it.
            delete page();
        },
    };
    int scans = 0;
    fabriquesApplications().scannerUnBon = [&](QWidget *) { ++scans; };
    fabriquesApplications().equipe = [] { return new QWidget; };
    const auto tuiles = applicationsPour(profil("BOUTIQUE", {}), false);
    for (const ApplicationKovi &t : tuiles) {
        // One tile for each way of opening: an action, a page and a route, in that order.
        if (t.libelle == "Recevoir un bon" || t.libelle == "Équipe" || t.libelle == "Historique")
            t.ouvrir(nullptr, navigation);
    }
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(allees, QStringList{"/historique"});
    fabriquesApplications() = {};
    // A default tile has no route, page or action, so opening it must leave the list of visited
    // routes at one.
    ApplicationKovi rien;
    rien.ouvrir(nullptr, navigation);
    EXPECT_EQ(allees.size(), 1);
}

TEST(GrilleApplications, ColumnsAndRows)
{
    EXPECT_EQ(GrilleApplications::colonnesPour(600), 4);
    EXPECT_EQ(GrilleApplications::colonnesPour(601), 6);
    GrilleApplications grille(applicationsPour(profil("BOUTIQUE", {}), false), {});
    // 12 tiles: 2 rows of 6, or 3 rows of 4.
    EXPECT_EQ(grille.heightForWidth(800), 2 * 108 + 8);
    EXPECT_EQ(grille.heightForWidth(600), 3 * 108 + 2 * 8);
    // At 601 wide there are six columns, so tile 5 ends the first row at top 0 and tile 6 starts
    // the second at 108 + 8 = 116.
    grille.resize(601, grille.heightForWidth(601));
    grille.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(grille.tuiles().at(6)->geometry().top(), 108 + 8);
    EXPECT_EQ(grille.tuiles().at(5)->geometry().top(), 0);
}

TEST(GrilleApplications, LongWordsShrinkInsteadOfBreaking)
{
    ApplicationKovi a;
    a.libelle = "Inventaire";
    TuileApplication tuile(a);
    // A single word has no space to wrap at, so in a narrow width it stays on one line and its
    // scale drops below 1.
    const auto etroite = tuile.disposerLibelle(30);
    EXPECT_LT(etroite.echelle, 1);
    EXPECT_EQ(etroite.lignes, QStringList{"Inventaire"});
    const auto large = tuile.disposerLibelle(200);
    EXPECT_EQ(large.echelle, 1);
    a.libelle = "Entrées et sorties";
    TuileApplication deux(a);
    // With spaces to wrap at, the label keeps its full scale and takes at most two lines.
    const auto lignes = deux.disposerLibelle(70);
    EXPECT_EQ(lignes.echelle, 1);
    EXPECT_LE(lignes.lignes.size(), 2);
}
