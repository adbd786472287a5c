// New rows given to the desktop table: they reach its proxy and view row by row, never as a reset,
// and rows that change are filtered and sorted again as if the table had been filled afresh.
#include "shared/desktop/tableau_bureau.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Kovalu::Shared::Desktop;
using namespace Qt::StringLiterals;

namespace {

const QList<Colonne> kColonnes = {{.titre = "Nom", .flex = 3}, {.titre = "Prix", .aDroite = true}};

LigneTableau ligne(const QString &id, const QString &nom, double prix)
{
    LigneTableau l;
    l.id = id;
    l.cellules = {Cellule(nom), Cellule::montant(prix)};
    l.valeursTri = {nom, prix};
    return l;
}

QString ids(const TableauBureau &t)
{
    QStringList l;
    for (const QVariant &v : t.idsAffiches())
        l << v.toString();
    return l.join(u' ');
}

// A table with testers on its model and its proxy, and what resets them.
struct Table {
    TableauBureau tableau{kColonnes};
    QAbstractItemModel *modele = tableau.filtre()->sourceModel();
    QAbstractItemModelTester testeurModele{modele, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester testeurFiltre{tableau.filtre(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy resetsModele{modele, &QAbstractItemModel::modelReset};
    QSignalSpy resetsFiltre{tableau.filtre(), &QAbstractItemModel::modelReset};
    int resets() const { return int(resetsModele.size() + resetsFiltre.size()); }
};

struct Produit {
    QString id;
    QString nom;
    double prix = 0;
    bool operator==(const Produit &) const = default;
};

} // namespace

TEST(TableauMisesAJour, RowsAreInsertedRemovedMovedAndChangedWithoutReset)
{
    Table t;
    t.tableau.setLignes({ligne("a", "Attiéké", 500), ligne("b", "Bissap", 300), ligne("c", "Café", 200)},
                        PiedTableau{.valeurs = {{1, Cellule("1 000")}}});
    QSignalSpy changes(t.modele, &QAbstractItemModel::dataChanged);
    QSignalSpy insertions(t.modele, &QAbstractItemModel::rowsInserted);
    QSignalSpy retraits(t.modele, &QAbstractItemModel::rowsRemoved);

    t.tableau.setLignes({ligne("a", "Attiéké", 500), ligne("b", "Bissap rouge", 300), ligne("c", "Café", 200)},
                        PiedTableau{.valeurs = {{1, Cellule("1 000")}}});
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(t.tableau.filtre()->index(1, 0).data().toString(), "Bissap rouge");

    t.tableau.setLignes({ligne("d", "Dégué", 400), ligne("a", "Attiéké", 500), ligne("c", "Café", 200)},
                        PiedTableau{.valeurs = {{1, Cellule("1 100")}}});
    EXPECT_EQ(ids(t.tableau), "d a c pied");
    EXPECT_EQ(insertions.size(), 1);
    EXPECT_EQ(retraits.size(), 1);
    EXPECT_EQ(changes.size(), 2); // the total

    t.tableau.setLignes({ligne("c", "Café", 200), ligne("d", "Dégué", 400), ligne("a", "Attiéké", 500)}); // no total
    EXPECT_EQ(ids(t.tableau), "c d a");
    t.tableau.setLignes({});
    EXPECT_EQ(ids(t.tableau), "");
    t.tableau.setLignes({ligne("a", "Attiéké", 500)});
    EXPECT_EQ(ids(t.tableau), "a");
    EXPECT_EQ(t.resets(), 0);
}

TEST(TableauMisesAJour, ChangedRowsAreFilteredAndSortedAgain)
{
    Table t;
    t.tableau.setLignes({ligne("a", "Riz 5 kg", 3500), ligne("b", "Riz 25 kg", 15000), ligne("c", "Huile 1 L", 1600)},
                        PiedTableau{});
    t.tableau.trier(1);
    EXPECT_EQ(ids(t.tableau), "c a b pied");
    t.tableau.setRecherche("riz");
    EXPECT_EQ(ids(t.tableau), "a b pied");

    // b no longer matches, c now does, and a is dearer than every other.
    t.tableau.setLignes({ligne("a", "Riz 5 kg", 20000), ligne("b", "Sucre 25 kg", 15000), ligne("c", "Riz 1 kg", 800)},
                        PiedTableau{});
    EXPECT_EQ(ids(t.tableau), "c a pied");
    t.tableau.setRecherche("");
    EXPECT_EQ(ids(t.tableau), "c b a pied");
    t.tableau.trier(1); // descending
    t.tableau.setLignes({ligne("a", "Riz 5 kg", 20000), ligne("b", "Sucre 25 kg", 25000), ligne("c", "Riz 1 kg", 800),
                         ligne("d", "Lait", 10000)},
                        PiedTableau{});
    EXPECT_EQ(ids(t.tableau), "b a d c pied");
    EXPECT_EQ(t.resets(), 0);
}

TEST(TableauMisesAJour, RowsMovedAcrossGroupsAreSortedWithinTheirNewGroup)
{
    Table t;
    const auto g1 = LigneTableau::groupe("Boissons", 2, true, {}, 2, "g1");
    const auto g2 = LigneTableau::groupe("Épicerie", 1, true, {}, 2, "g2");
    t.tableau.setLignes({g1, ligne("coca", "Coca", 500), ligne("eau", "Eau", 300), g2, ligne("riz", "Riz", 3500)});
    t.tableau.trier(1);
    EXPECT_EQ(ids(t.tableau), "g1 eau coca g2 riz");

    // Eau goes to the other group, where it is the cheapest.
    t.tableau.setLignes({g1, ligne("coca", "Coca", 500), g2, ligne("riz", "Riz", 3500), ligne("eau", "Eau", 300)});
    EXPECT_EQ(ids(t.tableau), "g1 coca g2 eau riz");
    // A new group in front: every run after it moves along.
    const auto g0 = LigneTableau::groupe("Divers", 1, true, {}, 2, "g0");
    t.tableau.setLignes({g0, ligne("pile", "Pile", 900), g1, ligne("coca", "Coca", 500), g2, ligne("riz", "Riz", 3500),
                         ligne("eau", "Eau", 300)});
    EXPECT_EQ(ids(t.tableau), "g0 pile g1 coca g2 eau riz");
    EXPECT_EQ(t.resets(), 0);
}

TEST(TableauMisesAJour, RecordsAreMadeIntoRowsOnlyWhenTheyChange)
{
    Table t;
    int faites = 0;
    auto ligneDe = [&](const Produit &p) {
        ++faites;
        return ligne(p.id, p.nom, p.prix);
    };
    auto cleDe = [](const Produit &p) -> const QString & { return p.id; };
    auto produits = std::make_shared<const std::vector<Produit>>(
        std::vector<Produit>{{"a", "Attiéké", 500}, {"b", "Bissap", 300}, {"c", "Café", 200}});
    t.tableau.setElements(produits, cleDe, ligneDe);
    EXPECT_EQ(faites, 3);
    EXPECT_EQ(ids(t.tableau), "a b c");

    t.tableau.setElements(produits, cleDe, ligneDe); // the same list: nothing to do
    EXPECT_EQ(faites, 3);
    auto apres = std::make_shared<const std::vector<Produit>>(
        std::vector<Produit>{{"a", "Attiéké", 500}, {"b", "Bissap", 350}, {"d", "Dégué", 400}});
    t.tableau.setElements(apres, cleDe, ligneDe);
    EXPECT_EQ(faites, 5); // b changed, d came
    EXPECT_EQ(ids(t.tableau), "a b d");
    EXPECT_EQ(t.tableau.filtre()->index(1, 0).data().toString(), "Bissap");

    // After rows given as rows, the records are all made again (the rows may differ), by id.
    t.tableau.setLignes({ligne("a", "Attiéké", 500), ligne("d", "Dégué", 400)});
    t.tableau.setElements(apres, cleDe, ligneDe);
    EXPECT_EQ(faites, 8);
    EXPECT_EQ(ids(t.tableau), "a b d");
    EXPECT_EQ(t.resets(), 0);
}

TEST(TableauMisesAJour, AResetTakesTheRowsOfUnchangedRecordsAsTheyStand)
{
    Table t;
    int faites = 0;
    auto ligneDe = [&](const Produit &p) {
        ++faites;
        return ligne(p.id, p.nom, p.prix);
    };
    auto cleDe = [](const Produit &p) -> const QString & { return p.id; };
    std::vector<Produit> tous;
    for (int i = 0; i < 300; ++i)
        tous.push_back({QString::number(i), u"Produit %1"_s.arg(i), 100.0 + i});
    t.tableau.setElements(std::make_shared<const std::vector<Produit>>(tous), cleDe, ligneDe);
    ASSERT_EQ(faites, 300);

    // Every other record goes (too many ranges for row operations: a reset) and one that stays changes.
    std::vector<Produit> restants;
    for (int i = 0; i < 300; i += 2)
        restants.push_back(tous[size_t(i)]);
    restants[5].prix = 9999;
    t.tableau.setElements(std::make_shared<const std::vector<Produit>>(restants), cleDe, ligneDe);
    EXPECT_GT(t.resets(), 0) << "the case this test is about";
    EXPECT_EQ(faites, 301) << "only the changed record is made into a row again";
    ASSERT_EQ(t.tableau.lignesAffichees(), 150);
    EXPECT_EQ(t.tableau.filtre()->index(5, 0).data().toString(), u"Produit 10"_s);
    EXPECT_EQ(t.tableau.filtre()->index(149, 0).data().toString(), u"Produit 298"_s);

    // Sorting by price reads the rows taken over, and the changed one with its new price.
    t.tableau.trier(1);
    EXPECT_EQ(t.tableau.filtre()->index(0, 0).data().toString(), u"Produit 0"_s);
    EXPECT_EQ(t.tableau.filtre()->index(149, 0).data().toString(), u"Produit 10"_s);
}
