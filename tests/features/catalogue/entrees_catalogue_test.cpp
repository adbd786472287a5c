/*
 * Checks how a flat product list becomes catalogue entries: products sharing a model are merged
 * into one entry, which sums up their prices and stock, and nomModele() derives its name from a
 * variant's full name.
 */
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Catalogue {
namespace {

Local::LocalProduit produit(const char *id, const char *nom, double prix, std::optional<QString> modele = {},
                            std::optional<QString> variante = {}, qint64 stock = 1)
{
    return {.id = QString::fromUtf8(id), .nom = QString::fromUtf8(nom), .prixVenteSuggere = prix, .stockActuel = stock,
            .modeleId = modele, .variante = variante};
}

TEST(EntreesCatalogue, ModelesALaPlaceDeLeurPremiereVariante)
{
    // The three pagne variants take the place of the first, ahead of Riz. Their stock adds up to 2
    // + 3 + 1 = 6, and the prices 500, 700, 500 give a minimum of 500 without being a single
    // price.
    const std::vector<Local::LocalProduit> produits{
        produit("a", "Pagne — M", 500, u"pagne"_s, u"M"_s, 2), produit("b", "Riz", 4500),
        produit("c", "Pagne — L", 700, u"pagne"_s, u"L"_s, 3), produit("d", "Seul — S", 900, u"seul"_s, u"S"_s),
        produit("e", "Pagne — XL", 500, u"pagne"_s, u"XL"_s, 1)};
    const auto entrees = regrouperCatalogue(produits);
    ASSERT_EQ(entrees.size(), 3u);
    EXPECT_TRUE(entrees[0].estModele());
    EXPECT_EQ(entrees[0].nom(), u"Pagne"_s);
    EXPECT_EQ(entrees[0].prixMin(), 500);
    EXPECT_FALSE(entrees[0].prixUnique());
    EXPECT_EQ(entrees[0].stockTotal(), 6);
    EXPECT_EQ(entrees[0].variantes().size(), 3u);
    EXPECT_EQ(entrees[1].nom(), u"Riz"_s);
    // A model alone in the list is a product of its own, under its full name.
    EXPECT_FALSE(entrees[2].estModele());
    EXPECT_EQ(entrees[2].nom(), u"Seul — S"_s);
    EXPECT_TRUE(entrees[2].prixUnique());
}

TEST(EntreesCatalogue, NomModele)
{
    // The ending is removed only when it is the dash followed by the product's own variant, and
    // only for a product that has a model.
    EXPECT_EQ(nomModele(produit("a", "Pagne — M", 1, u"p"_s, u"M"_s)), u"Pagne"_s);
    EXPECT_EQ(nomModele(produit("a", "Pagne M", 1, u"p"_s, u"M"_s)), u"Pagne M"_s);
    EXPECT_EQ(nomModele(produit("a", "Pagne — M", 1)), u"Pagne — M"_s);
}

} // namespace
} // namespace Kovalu::Catalogue
