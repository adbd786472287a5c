// The quick sale's product rows when the basket changes: the frame and the counter of a row move
// from the quantity it had to the new one, and at once in reduced motion.
#include "features/caisse/vente_rapide/articles_vente_rapide.h"
#include "shared/theme/motion.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {
namespace {

Article article(const QString &id)
{
    Article a;
    a.produit.id = id;
    a.produit.nom = id;
    return a;
}

TEST(ModeleArticlesTest, UneQuantiteQuiChangeSAnimeDepuisCelleQuIlAvait)
{
    Theme::AppMotion::forcerReduit(false);
    ModeleArticles modele;
    modele.setRows({article(u"riz"_s), article(u"sucre"_s)}, [](const Article &a) -> const QString & { return a.produit.id; });

    modele.setQuantites({{u"riz"_s, 1}});
    const auto entree = modele.transition(0);
    ASSERT_TRUE(entree);
    EXPECT_EQ(entree->avant, 0);
    EXPECT_LT(entree->t, 1.0);
    EXPECT_EQ(modele.row(0).quantite, 1) << "the row holds the new quantity at once";
    EXPECT_FALSE(modele.transition(1)) << "the other rows stay still";

    // Caught mid-way: the next change starts from the quantity reached.
    modele.setQuantites({{u"riz"_s, 3}});
    ASSERT_TRUE(modele.transition(0));
    EXPECT_EQ(modele.transition(0)->avant, 1);
    QSignalSpy images(&modele, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(Testing::waitUntil([&] { return !modele.transition(0); }));
    EXPECT_GE(images.count(), 2) << "the row is painted again while it moves and once at rest";

    {
        Testing::ReducedMotion calme;
        modele.setQuantites({{u"riz"_s, 0}});
        EXPECT_FALSE(modele.transition(0));
        EXPECT_EQ(modele.row(0).quantite, 0);
    }
    Theme::AppMotion::forcerReduit(std::nullopt);
}

} // namespace
} // namespace Kovalu::Caisse
