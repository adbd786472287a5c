/*
 * Two tests pin what a shop may sell: a table of shops gives the product types proposed for a
 * trade and its features, in order, and a second test gives the first size axis of shoes and of
 * clothes.
 */
#include "features/stock/type_produit.h"

#include <gtest/gtest.h>

namespace Kovalu::Stock {
namespace {

using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

TEST(TypesProposes, FollowTheTradeAndTheFeaturesInTheSheetsOrder)
{
    using T = TypeProduit;
    struct Cas {
        const char *nom;
        ActiviteBoutique activite;
        QList<TypeProduit> attendu;
    };
    // The last row names taillesCouleurs before imei yet expects telephone ahead of tailleCouleur,
    // so the order of the features must not leak into the result.
    const std::vector<Cas> cas{
        {"boutique simple", ActiviteBoutique(true, Metier::boutique, {Fonction::credits}), {T::simple}},
        {"restaurant", ActiviteBoutique(true, Metier::restaurant, {}), {T::plat, T::simple}},
        {"téléphones", ActiviteBoutique(true, Metier::boutique, {Fonction::imei}), {T::simple, T::telephone}},
        {"habits", ActiviteBoutique(true, Metier::depot, {Fonction::taillesCouleurs}), {T::simple, T::tailleCouleur, T::chaussures}},
        {"tout", ActiviteBoutique(true, Metier::restaurant, {Fonction::taillesCouleurs, Fonction::imei}),
         {T::plat, T::simple, T::telephone, T::tailleCouleur, T::chaussures}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // QList equality compares positions too.
        EXPECT_EQ(typesProposes(c.activite), c.attendu);
    }
}

TEST(TypesProposes, ShoesStartOnShoeSizesAndClothesOnSizes)
{
    EXPECT_EQ(premierAxe(TypeProduit::chaussures), QStringLiteral("Pointure"));
    EXPECT_EQ(premierAxe(TypeProduit::tailleCouleur), QStringLiteral("Taille"));
}

} // namespace
} // namespace Kovalu::Stock
