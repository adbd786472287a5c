// The pieces of the payment: quick cash buttons and their layouts, the sale-cashed page, the
// serial-number chooser.
#include "caisse_fixture.h"

#include "features/caisse/paiement/pieces_paiement.h"
#include "support/fake_clock.h"
#include "support/test_app.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

TEST(BilletsRapidesTest, TheExactAmountAndTheNextTwoNotes)
{
    // Notes are offered strictly above the amount, two at most, from the smallest up. 500 gives 1
    // 000 and 2 000 because a note equal to the amount would repeat the exact button, 9 000 has
    // one note left above it, and from 10 000 on there is none.
    const std::vector<std::pair<double, std::vector<double>>> cas = {
        {1200, {2000, 5000}}, {4500, {5000, 10000}}, {9000, {10000}}, {10000, {}}, {25000, {}}, {500, {1000, 2000}},
        {0, {500, 1000}},
    };
    for (const auto &[montant, notes] : cas)
        EXPECT_EQ(BilletsRapides::notesOffertes(montant), notes) << montant;
    EXPECT_EQ(BilletsRapides::libelleJuste(12500), u"Juste 12\u00A0500"_s);

    double choisi = 0;
    // The exact amount is button 0 and the notes follow in rising order, so 1 200 makes three
    // buttons: 1 200, 2 000, 5 000. The callback writes to choisi by reference, which is why
    // choisi is declared first.
    BilletsRapides billets(1200, [&](double v) { choisi = v; });
    billets.resize(400, 48);
    ASSERT_EQ(billets.boutons().size(), 3);
    EXPECT_EQ(billets.boutons()[1]->text(), u"2\u00A0000"_s);
    billets.boutons()[0]->click();
    EXPECT_DOUBLE_EQ(choisi, 1200);
    billets.boutons()[2]->click();
    EXPECT_DOUBLE_EQ(choisi, 5000);
}

TEST(BilletsRapidesTest, LayoutsByWidth)
{
    using D = BilletsRapides::Disposition;
    // Needs: exact 110, notes 60; two notes.
    EXPECT_EQ(BilletsRapides::disposition(400, 110, 60, 2), D::UneLigneEgale);   // 110 <= (400-16)/3
    // The 16 is two gaps of 8. Equal shares would be (300-16)/3, about 94, less than the 110 the
    // exact label needs, so that button keeps its own width and the notes split the rest.
    EXPECT_EQ(BilletsRapides::disposition(300, 110, 60, 2), D::UneLigneJusteNaturel); // (300-110-16)/2 = 87 >= 60
    EXPECT_EQ(BilletsRapides::disposition(220, 110, 60, 2), D::Colonne);          // (220-110-16)/2 = 47 < 60
    EXPECT_EQ(BilletsRapides::disposition(100, 110, 60, 2), D::Colonne);          // wider than the row
    // With no notes there is no gap to count and nothing to share: the exact button just has to
    // fit, 110 in 200 but not in 100.
    EXPECT_EQ(BilletsRapides::disposition(100, 110, 0, 0), D::Colonne);
    EXPECT_EQ(BilletsRapides::disposition(200, 110, 0, 0), D::UneLigneEgale);

    // On screen: 125 000 on a narrow row keeps its natural width beside the notes, or takes a
    // row of its own above them.
    BilletsRapides billets(125000, {});
    ASSERT_EQ(billets.boutons().size(), 1) << "no note above 10 000";
    BilletsRapides petits(1200, {});
    petits.show();
    petits.resize(600, 48);
    EXPECT_EQ(petits.dispositionActuelle(), D::UneLigneEgale);
    EXPECT_EQ(petits.heightForWidth(600), 48);
    // In a column the exact button takes the whole width and the notes start under it: 48 + 8 = 56
    // for their top, and 56 + 48 = 104 for the full height.
    petits.resize(120, 104);
    EXPECT_EQ(petits.dispositionActuelle(), D::Colonne);
    EXPECT_EQ(petits.heightForWidth(120), 104);
    EXPECT_EQ(petits.boutons()[0]->width(), 120);
    EXPECT_EQ(petits.boutons()[1]->y(), 56);
}

TEST(VenteEncaisseeTest, ClosesItselfAfter800MsNotByATap)
{
    FakeClock horloge;
    QWidget fenetre;
    fenetre.resize(400, 700);
    fenetre.show();
    bool fini = false;
    // The window, clock and flag are parameters, not captures: the closure is a temporary that
    // dies at the end of this statement, while a coroutine keeps its parameters until it ends.
    auto attente = [](QWidget *f, FakeClock &h, bool &fin) -> QCoro::Task<> {
        co_await montrerVenteEncaissee(f, u"7\u00A0350\u00A0FCFA encaissés"_s, h);
        fin = true;
    }(&fenetre, horloge, fini);
    // A QPointer turns null when its widget is deleted, so the later checks on page tell whether
    // the page still exists.
    QPointer<VenteEncaissee> page = fenetre.findChild<VenteEncaissee *>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->geometry(), fenetre.rect());
    QTest::mouseClick(page, Qt::LeftButton);
    horloge.advance(std::chrono::milliseconds(799));
    EXPECT_TRUE(page);
    EXPECT_FALSE(fini);
    horloge.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(page);
    EXPECT_TRUE(waitUntil([&] { return fini; }));
    EXPECT_EQ(horloge.pendingTimers(), 0);
}

TEST(VenteEncaisseeTest, NoCloseOnceTheScreenIsGone)
{
    FakeClock horloge;
    auto fenetre = std::make_unique<QWidget>();
    fenetre->show();
    bool fini = false;
    auto attente = [](QWidget *f, FakeClock &h, bool &fin) -> QCoro::Task<> {
        co_await montrerVenteEncaissee(f, u"Vente enregistrée"_s, h);
        fin = true;
    }(fenetre.get(), horloge, fini);
    // One armed timer here gives the zero after the window's destruction its meaning.
    ASSERT_EQ(horloge.pendingTimers(), 1);
    fenetre.reset(); // the page goes with its window
    EXPECT_EQ(horloge.pendingTimers(), 0) << "its timer is cancelled";
    horloge.advance(std::chrono::seconds(1));
    EXPECT_TRUE(waitUntil([&] { return fini; })) << "the caller is not left waiting";
}

TEST(ChoixSerieDialogTest, UnitsInOrderAndCancel)
{
    Local::LocalProduit produit = Testing::Caisse::produit("tel", "Tecno Spark", 90000);
    std::vector<Local::LocalProduitUnite> unites(2);
    unites[0].numeroSerie = u"356938035643809"_s;
    unites[1].numeroSerie = u"356938035643817"_s;
    // The outer optional says whether the dialogue has answered, the inner one what it answered: a
    // number, or nothing for a cancel.
    std::optional<std::optional<QString>> ferme;
    ChoixSerieDialog dialogue(produit, unites, [&](std::optional<QString> s) { ferme = s; });
    EXPECT_EQ(dialogue.findChild<QLabel *>(u"sousTitre"_s)->text(), u"Tecno Spark · 2 disponibles"_s);
    QList<QPushButton *> lignes;
    // The cancel button is a QPushButton too, so the unit rows are picked out by the prefix of
    // their object name.
    for (auto *b : dialogue.findChildren<QPushButton *>()) {
        if (b->objectName().startsWith(u"serie_"_s))
            lignes << b;
    }
    ASSERT_EQ(lignes.size(), 2);
    EXPECT_EQ(lignes[0]->objectName(), u"serie_356938035643809"_s);
    lignes[1]->click();
    EXPECT_EQ(ferme, std::optional<std::optional<QString>>(u"356938035643817"_s));
    dialogue.findChild<QPushButton *>(u"annuler"_s)->click();
    ASSERT_TRUE(ferme);
    EXPECT_FALSE(ferme->has_value());
}

} // namespace
