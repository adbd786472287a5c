/*
 * Checks the sheet that asks for a product's kind: the cards it shows, their order and wording,
 * and what its task gives back after a tap or a dismissal. The opening call returns a task that
 * stays pending while the sheet is open. A test therefore keeps that task, finds the dialog, reads
 * its cards, acts on it, and awaits the task last.
 */
#include "features/stock/stock.h"
#include "support/reduced_motion.h"
#include "support/test_app.h"
#include "features/stock/screens/feuille_types.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Kovalu::Testing {
namespace {

using Stock::TypeProduit;

// A dialog that already has a result is closing and is skipped. Gives null if none shows before
// the wait ends.
Shared::Dialogue *feuilleOuverte()
{
    Shared::Dialogue *trouve = nullptr;
    waitUntil([&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible() && !d->resultat())
                trouve = d;
        }
        return trouve != nullptr;
    });
    return trouve;
}

// The cards' titles, top to bottom.
QStringList titres(QWidget *feuille)
{
    QStringList liste;
    // The title is the second label of a card, so adding a label before it would change what is
    // read here.
    for (QWidget *carte : feuille->findChildren<QWidget *>(u"choixType"_s))
        liste.append(carte->findChildren<QLabel *>().at(1)->text());
    return liste;
}

TEST(FeuilleTypes, OffersTheGivenKindsInOrderAndCloseWithTheOneTapped)
{
    const ReducedMotion motion; // the sheet shows at its place at once
    QWidget fenetre;
    fenetre.resize(400, 800);
    fenetre.show();
    // Shoes are given first but shown last: the sheet follows its own order, not the caller's.
    auto tache = Stock::choisirTypeProduit(&fenetre, {TypeProduit::chaussures, TypeProduit::simple, TypeProduit::plat,
                                                      TypeProduit::tailleCouleur});
    Shared::Dialogue *d = feuilleOuverte();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->findChild<QLabel *>() != nullptr);
    EXPECT_EQ(titres(d), (QStringList{u"Plat ou préparation"_s, u"Boisson ou article en stock"_s, u"Avec taille et couleur"_s,
                                      u"Chaussures"_s}));
    ASSERT_TRUE(waitUntilIdle());
    if (const char *dossier = std::getenv("KOVALU_SCREENSHOTS"))
        d->grab().save(QString::fromLocal8Bit(dossier) + u"/feuille_types.png"_s);
    // The last card is the shoes, as the titles just checked show.
    QWidget *chaussures = d->findChildren<QWidget *>(u"choixType"_s).last();
    QTest::mouseClick(chaussures, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(await(std::move(tache)), std::optional(TypeProduit::chaussures));
}

TEST(FeuilleTypes, APlainProductReadsPlainWithoutADishAndDismissingGivesNothing)
{
    // The flag says whether a dish is offered too; with one, the same kind reads "Boisson ou
    // article en stock".
    EXPECT_EQ(Stock::texteChoix(TypeProduit::simple, false).first, u"Produit simple"_s);
    EXPECT_EQ(Stock::texteChoix(TypeProduit::telephone, false),
              std::pair(u"Téléphone (avec IMEI)"_s, u"Chaque appareil est suivi par son numéro IMEI"_s));
    QWidget fenetre;
    fenetre.resize(400, 800);
    fenetre.show();
    auto tache = Stock::choisirTypeProduit(&fenetre, {TypeProduit::simple, TypeProduit::telephone});
    Shared::Dialogue *d = feuilleOuverte();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(titres(d), (QStringList{u"Produit simple"_s, u"Téléphone (avec IMEI)"_s}));
    d->reject();
    EXPECT_EQ(await(std::move(tache)), std::nullopt);
}

} // namespace
} // namespace Kovalu::Testing
