/*
 * Checks how a flat product list becomes catalogue entries: variants sharing a model id fold into
 * one entry, and a variant alone in its model stays an ordinary product. The helper builds
 * products whose default name joins "Chemise" and the variant with a long dash, the ending that
 * the model name is later stripped of. The grouping tests then read prices, stock and the
 * representative from the entries, while the last test exercises the name stripping directly.
 */
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Catalogue {
namespace {

// A product with a variant is named "Chemise — S" unless a name is given; one without a variant
// takes its id as name, which lets the order checks read like a list of ids.
Local::LocalProduit produit(const QString &id, double prix = 1000, qint64 stock = 0, std::optional<QString> modele = {},
                            std::optional<QString> variante = {}, std::optional<QString> nom = {})
{
    Local::LocalProduit p;
    p.id = id;
    p.nom = nom.value_or(variante ? u"Chemise — "_s + *variante : id);
    p.prixVenteSuggere = prix;
    p.stockActuel = stock;
    p.modeleId = modele;
    p.variante = variante;
    return p;
}

QStringList noms(const std::vector<EntreeCatalogue> &entrees)
{
    QStringList liste;
    for (const auto &e : entrees)
        liste.append(e.nom());
    return liste;
}

// The three m1 variants are spread between other products, to show that the entry takes the place
// of v1 and absorbs the later ones. Six products therefore give four entries.
TEST(RegrouperCatalogue, AModelStandsWhereItsFirstVariantStoodAndALoneVariantKeepsItsFullName)
{
    const std::vector<Local::LocalProduit> produits{
        produit(u"riz"_s),
        produit(u"v1"_s, 5000, 3, u"m1"_s, u"S"_s),
        produit(u"savon"_s),
        produit(u"v2"_s, 6500, -2, u"m1"_s, u"M"_s),
        produit(u"seule"_s, 4000, 1, u"m2"_s, u"L"_s),
        produit(u"v3"_s, 5000, 4, u"m1"_s, u"L"_s),
    };
    const auto entrees = regrouperCatalogue(produits);
    EXPECT_EQ(noms(entrees), (QStringList{u"riz"_s, u"Chemise"_s, u"savon"_s, u"Chemise — L"_s}));
    // Entry 1 must really be a model before its variants are read, hence the fatal assertions that
    // follow.
    const EntreeCatalogue &modele = entrees[1];
    ASSERT_TRUE(modele.estModele());
    ASSERT_EQ(modele.variantes().size(), 3u);
    EXPECT_EQ(modele.representant().id, u"v1"_s);
    EXPECT_EQ(modele.prixMin(), 5000.0);
    EXPECT_FALSE(modele.prixUnique());
    // Negative stock is added as it stands: 3 - 2 + 4 = 5.
    EXPECT_EQ(modele.stockTotal(), 5);
    const EntreeCatalogue &seule = entrees[3];
    EXPECT_FALSE(seule.estModele());
    EXPECT_EQ(seule.representant().id, u"seule"_s);
    EXPECT_TRUE(seule.prixUnique());
    EXPECT_EQ(seule.prixMin(), 4000.0);
    EXPECT_EQ(seule.stockTotal(), 1);
}

TEST(RegrouperCatalogue, VariantsAtOnePriceHaveAUniquePrice)
{
    const std::vector<Local::LocalProduit> produits{produit(u"a"_s, 5000, 1, u"m"_s, u"S"_s),
                                                    produit(u"b"_s, 5000, 1, u"m"_s, u"M"_s)};
    const auto entrees = regrouperCatalogue(produits);
    ASSERT_EQ(entrees.size(), 1u);
    EXPECT_TRUE(entrees[0].prixUnique());
    // An empty product list gives no entries rather than a blank one.
    EXPECT_TRUE(regrouperCatalogue({}).empty());
}

// The ending is removed only when it matches the product's own variant exactly. A renamed product,
// a different ending (variant S, name ending in M) or a product without a variant keeps its whole
// name, even when that name contains a long dash.
TEST(NomModele, DropsTheVariantEndingOnlyWhileTheNameStillHasIt)
{
    EXPECT_EQ(nomModele(produit(u"a"_s, 0, 0, u"m"_s, u"S · Noir"_s, u"T-shirt — S · Noir"_s)), u"T-shirt"_s);
    EXPECT_EQ(nomModele(produit(u"a"_s, 0, 0, u"m"_s, u"S · Noir"_s, u"T-shirt noir petit"_s)), u"T-shirt noir petit"_s);
    EXPECT_EQ(nomModele(produit(u"a"_s, 0, 0, u"m"_s, u"S"_s, u"T-shirt — M"_s)), u"T-shirt — M"_s);
    EXPECT_EQ(nomModele(produit(u"a"_s, 0, 0, std::nullopt, std::nullopt, u"Riz — 5 kg"_s)), u"Riz — 5 kg"_s);
}

} // namespace
} // namespace Kovalu::Catalogue
