// What the stock list keeps of the products: the quick filters' counts, the stock filter, the
// rayon with its sub-rayons, the search, the groups, and the rows of its model across emissions.
#include "features/stock/stock.h"
#include "features/stock/screens/stock_liste.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Qt::StringLiterals;

namespace {

// Builds a tracked product with an alert at 5 unless told otherwise. Without a category argument
// categorieId stays empty, which the list files under "Sans rayon".
Local::LocalProduit produit(const QString &id, const QString &nom, qint64 stock, qint64 alerte = 5,
                            std::optional<QString> categorie = std::nullopt, bool suivi = true)
{
    Local::LocalProduit p;
    p.id = id;
    p.boutiqueId = u"b1"_s;
    p.nom = nom;
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.categorieId = std::move(categorie);
    p.suiviStock = suivi;
    return p;
}

Local::LocalCategory rayon(const QString &id, const QString &nom, std::optional<QString> parent = std::nullopt)
{
    return {.id = id, .boutiqueId = u"b1"_s, .nom = nom, .parentId = std::move(parent)};
}

// In name order, as the provider gives them.
// The next emission: `liste` with `change` made to a copy of its records.
std::shared_ptr<const Local::ListeProduits> modifiee(const Local::ListeProduits &liste,
                                                     const std::function<void(std::vector<Local::LocalProduit> &)> &change)
{
    // The emission passed in is const and may still be held by a list, so the change goes to a
    // copy. The tests can then compare the two emissions, and untouched products keep their
    // position.
    std::vector<Local::LocalProduit> produits(liste.begin(), liste.end());
    change(produits);
    return std::make_shared<const Local::ListeProduits>(std::move(produits));
}

// Six products, one for each case the filters tell apart. Attiéké is tracked at 0, so sold out;
// the beer at 5 equals its alert; the juice at 2 is below it; the credit is at 0 but untracked;
// the water names a category, "perdu", that rayons() doesn't hold. Tests reach into the list by
// position (1 beer, 2 coffee, 4 water), so the order matters.
std::shared_ptr<const Local::ListeProduits> boutique()
{
    return std::make_shared<const Local::ListeProduits>(std::vector<Local::LocalProduit>{
        produit(u"attieke"_s, u"Attiéké"_s, 0, 0, u"alim"_s),
        produit(u"biere"_s, u"Bière Flag"_s, 5, 5, u"boissons"_s),
        produit(u"cafe"_s, u"Café crème"_s, 40, 5, u"chaud"_s),
        produit(u"credit"_s, u"Crédit Orange"_s, 0, 0, std::nullopt, false),
        produit(u"eau"_s, u"Eau minérale"_s, 12, 5, u"perdu"_s),
        produit(u"jus"_s, u"Jus de bissap"_s, 2, 5, u"jus"_s),
    });
}

// Two top rayons, with "chaud" and "jus" under "boissons". "perdu" is left out on purpose of the
// water's case: adding it would empty half of the "Sans rayon" expectations.
std::vector<Local::LocalCategory> rayons()
{
    return {rayon(u"alim"_s, u"Alimentaire"_s), rayon(u"boissons"_s, u"Boissons"_s),
            rayon(u"chaud"_s, u"Chaud"_s, u"boissons"_s), rayon(u"jus"_s, u"Jus"_s, u"boissons"_s)};
}

// The result holds positions in the product list, not products, so each one is resolved through
// r.produit() to give a readable id.
QStringList ids(const ResultatStock &r)
{
    QStringList liste;
    for (int i : r.visibles)
        liste << r.produit(i).id;
    return liste;
}

// Writes the rows as text, a header as "# title (count)" and a product as its id, so that order,
// collapsing and counts are checked in one comparison.
QStringList lignes(const ResultatStock &r)
{
    QStringList liste;
    for (const auto &l : r.lignes)
        liste << (l.genre == LigneStock::Genre::groupe
                      ? u"# "_s + r.groupes[size_t(l.groupe)].titre + u" ("_s + QString::number(r.groupes[size_t(l.groupe)].nombre) + u')'
                      : r.produit(l.position).id);
    return liste;
}

TEST(ListeStockTest, FiltersRayonsAndSearchAsATable)
{
    // One list serves every case in turn, so a filter or search left over from the case before
    // would show up as a wrong result in the next.
    ListeStock liste;
    liste.apres(boutique(), rayons());
    struct Cas {
        const char *nom;
        CriteresStock criteres;
        QStringList attendus;
    };
    // In the combined case, running low keeps the beer (5 against 5) and the juice (2 against 5),
    // both under "boissons". The text "b" then matches "Bière" at its start and "Jus de bissap" in
    // a later word, so the search isn't tied to the beginning of the name.
    const std::vector<Cas> cas{
        {"everything", {}, {u"attieke"_s, u"biere"_s, u"cafe"_s, u"credit"_s, u"eau"_s, u"jus"_s}},
        {"blanks filter nothing", {.recherche = u"   "_s}, {u"attieke"_s, u"biere"_s, u"cafe"_s, u"credit"_s, u"eau"_s, u"jus"_s}},
        {"accents, case and outer blanks ignored", {.recherche = u"cafe   "_s}, {u"cafe"_s}},
        {"upper case and accent in the text", {.recherche = u"  BIÈRE"_s}, {u"biere"_s}},
        {"sold out: stock 0, not the untracked one", {.filtre = StockFilter::ruptures}, {u"attieke"_s}},
        {"running low: stock equal to the alert and below", {.filtre = StockFilter::alertes}, {u"biere"_s, u"jus"_s}},
        {"a parent rayon keeps its sub-rayons' products", {.rayon = u"boissons"_s}, {u"biere"_s, u"cafe"_s, u"jus"_s}},
        {"a sub-rayon alone", {.rayon = u"jus"_s}, {u"jus"_s}},
        {"without a known category: none or an unknown one", {.rayon = kSansCategorieStock}, {u"credit"_s, u"eau"_s}},
        {"a rayon no longer in the list keeps who still carries it", {.rayon = u"perdu"_s}, {u"eau"_s}},
        {"filters and search together", {.recherche = u"b"_s, .filtre = StockFilter::alertes, .rayon = u"boissons"_s},
         {u"biere"_s, u"jus"_s}},
        {"nothing matches", {.recherche = u"zzz"_s}, {}},
    };
    for (const Cas &c : cas) {
        const ResultatStock r = liste.calculer(c.criteres);
        EXPECT_EQ(ids(r), c.attendus) << c.nom;
        // The counts are over the whole list, whatever the filters.
        EXPECT_EQ(r.total, 6) << c.nom;
        // Attiéké alone: the credit also stands at 0, but its stock isn't tracked.
        EXPECT_EQ(r.finis, 1) << c.nom;
        // The beer and the juice. Attiéké, already at 0, is counted as sold out and not a second
        // time here.
        EXPECT_EQ(r.bientotFinis, 2) << c.nom;
    }
}

TEST(ListeStockTest, SearchNarrowsLetterByLetterAndWidensAgain)
{
    ListeStock liste;
    liste.apres(boutique(), rayons());
    // The order is the point of the test. "bis" narrows "bi", going back to "bi" must bring the
    // beer back, and "e" doesn't extend "bi", so it has to be searched over the whole list again.
    const QStringList suite{u"b"_s, u"bi"_s, u"bis"_s, u"bi"_s, u"e"_s, u""_s};
    const std::vector<QStringList> attendus{{u"biere"_s, u"jus"_s}, {u"biere"_s, u"jus"_s}, {u"jus"_s}, {u"biere"_s, u"jus"_s},
                                            {u"attieke"_s, u"biere"_s, u"cafe"_s, u"credit"_s, u"eau"_s, u"jus"_s}};
    // Five steps have an expected list; the sixth, the empty text, is checked after the loop by
    // its size.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ids(liste.calculer({.recherche = suite[i], .regrouper = false})), attendus[size_t(i)]) << suite[i].toStdString();
    EXPECT_EQ(liste.calculer({.recherche = suite[5]}).visibles.size(), 6u);
}

TEST(ListeStockTest, GroupsInTreeOrderWithSansRayonLastAndCollapsedGroupsKeepTheirHeader)
{
    ListeStock liste;
    liste.apres(boutique(), rayons());
    ResultatStock r = liste.calculer({});
    ASSERT_TRUE(r.groupe);
    // A header counts the products directly in its rayon: "Boissons" says 1 although "Chaud" and
    // "Jus" below it hold one each. The water joins the credit at the end because its category is
    // unknown.
    EXPECT_EQ(lignes(r), (QStringList{u"# Alimentaire (1)"_s, u"attieke"_s, u"# Boissons (1)"_s, u"biere"_s,
                                      u"# Boissons › Chaud (1)"_s, u"cafe"_s, u"# Boissons › Jus (1)"_s, u"jus"_s,
                                      u"# Sans rayon (2)"_s, u"credit"_s, u"eau"_s}));
    // Collapsed groups are named by their title, not by a category id, which is also how "Sans
    // rayon", having no category, can be collapsed.
    r = liste.calculer({.replies = {u"Sans rayon"_s, u"Alimentaire"_s}});
    EXPECT_EQ(lignes(r), (QStringList{u"# Alimentaire (1)"_s, u"# Boissons (1)"_s, u"biere"_s, u"# Boissons › Chaud (1)"_s,
                                      u"cafe"_s, u"# Boissons › Jus (1)"_s, u"jus"_s, u"# Sans rayon (2)"_s}));
    // Collapsed groups still count their products as visible (for the bar and "Tout choisir").
    EXPECT_EQ(r.visibles.size(), 6u);

    // No grouping while a rayon is chosen, when switched off, or without categories.
    EXPECT_FALSE(liste.calculer({.rayon = u"boissons"_s}).groupe);
    EXPECT_FALSE(liste.calculer({.regrouper = false}).groupe);
    // A second list that is given no categories at all, so every product's category is either
    // absent or unknown to it.
    ListeStock sansRayons;
    sansRayons.apres(boutique(), {});
    const ResultatStock seul = sansRayons.calculer({});
    EXPECT_FALSE(seul.groupe);
    EXPECT_EQ(sansRayons.nomCategorie(seul.produit(0)), u"Sans rayon"_s);
    // Without categories "__sans_categorie__" keeps every product.
    EXPECT_EQ(sansRayons.calculer({.rayon = kSansCategorieStock}).visibles.size(), 6u);
    EXPECT_TRUE(sansRayons.aDesSansRayon());
}

TEST(ListeStockTest, NamesNormalisedOnceWhileTheyStayAndTheCategoryOwnName)
{
    ListeStock liste;
    auto produits = boutique();
    liste.apres(produits, rayons());
    // The name is the category's own, "Chaud", where the group header shows the path "Boissons ›
    // Chaud".
    EXPECT_EQ(liste.nomCategorie((*produits)[2]), u"Chaud"_s);
    EXPECT_EQ(liste.nomCategorie((*produits)[4]), u"Sans rayon"_s) << "unknown category";
    // A sale changes a stock, not a name: the search still answers over the new list.
    auto apres = modifiee(*produits, [](auto &p) { p[1].stockActuel = 0; });
    // The beer falls to 0 under an unchanged name. It must be found by "bi" and pass the sold-out
    // filter at once, which needs the new stock beside the old name; with Attiéké that makes two
    // sold out.
    liste.apres(apres, rayons());
    const ResultatStock r = liste.calculer({.recherche = u"bi"_s, .filtre = StockFilter::ruptures});
    EXPECT_EQ(ids(r), (QStringList{u"biere"_s}));
    EXPECT_EQ(r.finis, 2);
    // A renamed product is found by its new name.
    auto renomme = modifiee(*apres, [](auto &p) { p[4].nom = u"Sucrerie"_s; });
    // Here a name does change, so the normalised text kept for position 4 must be renewed, or
    // "sucr" would find nothing.
    liste.apres(renomme, rayons());
    EXPECT_EQ(ids(liste.calculer({.recherche = u"sucr"_s})), (QStringList{u"eau"_s}));
}

TEST(ModeleStockTest, OneChangedProductIsOneChangedRowAndAFilterMovesNoKeptRow)
{
    ListeStock liste;
    auto produits = boutique();
    liste.apres(produits, rayons());
    ModeleStock modele;
    modele.montrer(liste.calculer({}));
    // Five headers and six products. The rows are 0 Alimentaire, 1 attieke, 2 Boissons, 3 biere, 4
    // Chaud, 5 cafe, 6 Jus, 7 jus, 8 Sans rayon, 9 credit, 10 eau; the row numbers below come from
    // this.
    ASSERT_EQ(modele.size(), 11);
    // The spies start after the first filling, so that they count just the signals of the later
    // updates.
    QSignalSpy changes(&modele, &QAbstractItemModel::dataChanged);
    QSignalSpy retraits(&modele, &QAbstractItemModel::rowsRemoved);
    QSignalSpy remise(&modele, &QAbstractItemModel::modelReset);

    auto apres = modifiee(*produits, [](auto &p) { p[2].stockActuel = 39; }); // the coffee sold one
    liste.apres(apres, rayons());
    modele.montrer(liste.calculer({}));
    ASSERT_EQ(changes.size(), 1);
    // Arguments 0 and 1 are the first and last changed index: both on row 5 means the coffee alone
    // was announced.
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), 5);
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), 5);
    EXPECT_EQ(modele.produit(5).stockActuel, 39);
    EXPECT_TRUE(retraits.isEmpty());

    // Collapsing a group removes its products' rows, nothing else.
    modele.montrer(liste.calculer({.replies = {u"Sans rayon"_s}}));
    // One signal for the pair: arguments 1 and 2 are the first and last removed rows, the credit
    // at 9 and the water at 10.
    ASSERT_EQ(retraits.size(), 1);
    EXPECT_EQ(retraits.first().at(1).toInt(), 9);
    EXPECT_EQ(retraits.first().at(2).toInt(), 10);
    EXPECT_TRUE(remise.isEmpty());
    // The collapsed header stays at row 8, and row 1 further up hasn't moved.
    EXPECT_EQ(modele.data(modele.index(8), Qt::DisplayRole).toString(), u"Sans rayon"_s);
    EXPECT_EQ(modele.data(modele.index(1), ModeleStock::RoleId).toString(), u"attieke"_s);
}

} // namespace
