// The desktop ticket: following the cart, its header, its discount field and the quick-sale variant.
#include "vues_panier_fixture.h"

#include "support/reduced_motion.h"

#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Calls the selection rule directly, with no widget: it gets the cart before, the cart after and
// the chosen index, and returns the next choice and whether the list should scroll down.
TEST(SuiviTicket, SelectionFollowsAddChangeAndRemoval)
{
    const PanierItem a = ligneDe("a", "A", 100), b = ligneDe("b", "B", 200), c = ligneDe("c", "C", 300);
    // Copies keep the identity of the original line and change one field, so the rule sees the
    // same line modified rather than one line removed and another added.
    PanierItem b2 = b;
    b2.quantite = 2;
    PanierItem a3 = a, b3 = b, c3 = c;
    a3.prixUnitaire = 90;
    b3.prixUnitaire = 180;
    c3.prixUnitaire = 270;
    // Each row gives the two carts, the index chosen beforehand, then the expected index and
    // scroll. When all three prices change, the choice moves from 2 to 0, the first changed line.
    // With identical carts the choice stays where it was.
    const struct {
        QList<PanierItem> avant, apres;
        std::optional<int> choisie, attendue;
        bool descendre;
    } cas[] = {
        {{}, {a}, std::nullopt, 0, true},             // first product
        {{a, b}, {a, b, c}, 0, 2, true},              // added at the end
        {{a, b, c}, {a, b2, c}, 0, 1, false},         // plus on a line
        {{a, b, c}, {a, c}, 0, std::nullopt, false},  // a line removed
        {{a, b, c}, {a3, b3, c3}, 2, 0, false},       // a tier reprices every line
        {{a, b}, {a, b}, 1, 1, false},                // nothing differs
        {{a}, {}, 0, std::nullopt, false},            // emptied
    };
    for (const auto &k : cas) {
        const auto suivi = TicketBureau::suivre(k.avant, k.apres, k.choisie, std::nullopt);
        EXPECT_EQ(suivi.choisie, k.attendue);
        EXPECT_EQ(suivi.descendre, k.descendre);
        // The new line's index is checked only for additions, where it must equal the chosen one;
        // the other rows leave it unconstrained.
        if (k.descendre)
            EXPECT_EQ(suivi.nouvelle, k.attendue);
    }
}

// 28% of 1000 is 280, raised to the 320 minimum; 28% of 1280 is 358.4, giving 358; 28% of 2000 is
// 560, cut to the 420 maximum.
TEST(LargeurTicket, TwentyEightPercentWithinBounds)
{
    EXPECT_EQ(largeurTicketBureau(1000), 320);
    EXPECT_EQ(largeurTicketBureau(1280), 358);
    EXPECT_EQ(largeurTicketBureau(2000), 420);
}

class TicketBureauTest : public VuesPanierFixture {
protected:
    // With complet false, the customer and edit callbacks stay empty and the discount is not
    // requested, which gives the quick-sale variant. The window passed as parent owns the ticket,
    // so tests never delete it.
    TicketBureau *ticket(bool complet = true)
    {
        TicketBureau::Options o;
        o.onEncaisser = [this] { ++encaissements; };
        o.onVider = [this] { viderLaCaisse(&fenetre, *container); };
        if (complet) {
            o.onClient = [this] { ++clients; };
            o.onModifierLigne = [this](int i) { modifiees << i; };
            o.avecRemise = true;
        }
        auto *t = new TicketBureau(*container, std::move(o), &fenetre);
        t->setGeometry(900, 0, 380, 800);
        t->show();
        tourner();
        return t;
    }
    int encaissements = 0;
    int clients = 0;
    QList<int> modifiees;
};

TEST_F(TicketBureauTest, AddingSelectsTheNewLineAndScrollsToTheEnd)
{
    auto *t = ticket();
    notifier().addLibre(u"Sac"_s, 500);
    tourner(5);
    EXPECT_EQ(t->ligneChoisie(), 0);
    EXPECT_EQ(t->ligneNouvelle(), 0);
    // With the first product at index 0, these thirty land at 1 to 30, hence the expected choice
    // of 30.
    for (int i = 0; i < 30; ++i)
        notifier().addLibre(u"Article "_s + QString::number(i), 100 + i);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(t->ligneChoisie(), 30);
    auto *barre = t->liste()->verticalScrollBar();
    // Without this, a list too short to scroll would pass the end-of-list check with both values
    // at 0.
    EXPECT_GT(barre->maximum(), 0);
    // Once the last card has opened and the list has slid after it.
    waitUntil([&] { return barre->value() == barre->maximum(); }, 3s);
    // The wait's result is not tested, so this line is what fails if the list has not reached the
    // end in time.
    EXPECT_EQ(barre->value(), barre->maximum());
    // Only the cards in view are built.
    EXPECT_LT(t->liste()->cartesConstruites(), 20);

    notifier().updateQuantite(3, 4);
    tourner();
    EXPECT_EQ(t->ligneChoisie(), 3);
    notifier().remove(5);
    tourner();
    EXPECT_EQ(t->ligneChoisie(), std::nullopt);
}

TEST_F(TicketBureauTest, ATapSelectsACardAndItsEditButtonOpensThatLine)
{
    ReducedMotion motion;
    auto *t = ticket();
    panier({ligneDe("a", "A", 100), ligneDe("b", "B", 200), ligneDe("c", "C", 300)});
    ASSERT_TRUE(waitUntilIdle());
    // Cards exist only while in view, so the list returns to the top before cards 0 to 2 are used.
    t->liste()->verticalScrollBar()->setValue(0);
    tourner();
    ASSERT_NE(t->liste()->carte(1), nullptr);
    // The point is in the card's own coordinates; without it the click would land at the card's
    // centre.
    QTest::mouseClick(t->liste()->carte(1), Qt::LeftButton, {}, QPoint(200, 12));
    tourner();
    EXPECT_EQ(t->ligneChoisie(), 1);
    EXPECT_TRUE(t->liste()->carte(1)->choisie());
    EXPECT_FALSE(t->liste()->carte(2)->choisie());
    // Card 1 is still chosen here, so getting 0 proves the button reports its own line. The list
    // holding nothing else proves the earlier tap on the card did not open the editor.
    QTest::mouseClick(t->liste()->carte(0)->boutonModifier(), Qt::LeftButton);
    EXPECT_EQ(modifiees, (QList<int>{0}));
}

// The header adds up quantities, not lines: one line of 3 reads as 3 articles.
TEST_F(TicketBureauTest, HeaderCountsArticlesAndOffersBundlesWithTwoFreeLines)
{
    auto *t = ticket();
    panier({ligneDe("a", "A", 100, 3)});
    tourner();
    EXPECT_EQ(t->titreEntete(), u"Commande  3 articles"_s);
    EXPECT_FALSE(t->prixGroupeOffert());
    panier({ligneDe("a", "A", 100, 1)});
    tourner();
    EXPECT_EQ(t->titreEntete(), u"Commande  1 article"_s);

    PanierItem l1 = ligneDe("b", "B", 100), l2 = ligneDe("c", "C", 100);
    l1.lotId = l2.lotId = u"L"_s;
    // Three lines, but two already belong to a bundle, which leaves one free line and no offer.
    panier({ligneDe("a", "A", 100), l1, l2});
    tourner();
    EXPECT_FALSE(t->prixGroupeOffert());
    // isVisibleTo ignores whether the ancestors above the ticket are shown, so the result depends
    // on the button's state within the ticket.
    EXPECT_FALSE(t->boutonPrixGroupe()->isVisibleTo(t));
    panier({ligneDe("a", "A", 100), ligneDe("b", "B", 100)});
    tourner();
    EXPECT_TRUE(t->prixGroupeOffert());
    EXPECT_TRUE(t->boutonPrixGroupe()->isVisibleTo(t));
}

TEST_F(TicketBureauTest, ClearAllIsALabelFrom380Wide)
{
    auto *t = ticket();
    panier({ligneDe("a", "A", 100)});
    tourner();
    // The header is the column less its left border.
    t->resize(381, 800);
    tourner();
    // The switch depends on the header's width, so the exact value is confirmed before testing
    // each side of the limit: 380 shows the label, 379 moves it to the tooltip.
    ASSERT_EQ(t->entete()->width(), 380);
    EXPECT_TRUE(t->viderEnLibelle());
    EXPECT_TRUE(t->boutonVider()->text().contains(u"Tout enlever"_s));
    t->resize(380, 800);
    tourner();
    ASSERT_EQ(t->entete()->width(), 379);
    EXPECT_FALSE(t->viderEnLibelle());
    EXPECT_FALSE(t->boutonVider()->text().contains(u"Tout enlever"_s));
    EXPECT_EQ(t->boutonVider()->toolTip(), u"Tout enlever"_s);
}

TEST_F(TicketBureauTest, TheDiscountFieldReadsAndFollowsTheStoredPercentage)
{
    auto *t = ticket();
    panier({ligneDe("a", "A", 10000)});
    tourner();
    QLineEdit *champ = t->pied()->champRemise();
    const struct {
        QString tape;
        double stocke;
    } cas[] = {{u"12,5"_s, 12.5}, {u"150"_s, 100}, {u""_s, 0}, {u"7.5"_s, 7.5}};
    // The stored value is read straight after setText, so the field must write it synchronously.
    // Comma and point both work as decimal separators, 150 is capped at 100 and empty text means
    // 0.
    for (const auto &c : cas) {
        champ->setText(c.tape);
        EXPECT_DOUBLE_EQ(container->read(remiseGlobaleProvider), c.stocke) << c.tape.toStdString();
    }
    // The field takes no sign; the entry clamps whatever it is given.
    saisirRemiseGlobale(*container, u"-3"_s);
    EXPECT_DOUBLE_EQ(container->read(remiseGlobaleProvider), 0);
    champ->setText(u"10"_s);
    // The field holds 10 at this point, so a reset from elsewhere must empty it rather than
    // display a zero.
    container->read(remiseGlobaleProvider.notifier()).set(0);
    tourner();
    EXPECT_TRUE(champ->text().isEmpty());
    container->read(remiseGlobaleProvider.notifier()).set(15);
    tourner();
    EXPECT_EQ(champ->text(), u"15"_s);
    // 15% off 10000 leaves 8500.
    EXPECT_DOUBLE_EQ(t->pied()->totalAffiche(), 8500);
}

TEST_F(TicketBureauTest, TheCustomerBlockShowsDebtOrTelephone)
{
    auto *t = ticket();
    EXPECT_EQ(t->client()->titre(), u"Client sans nom"_s);
    EXPECT_EQ(t->client()->action(), u"Choisir"_s);
    choisirClient(clientLocal(u"awa"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 2500));
    tourner();
    EXPECT_EQ(t->client()->titre(), u"Awa"_s);
    // This customer has both a number and a debt, and the debt is what shows. The spaces in the
    // amount are non-breaking, so plain ones would not match.
    EXPECT_EQ(t->client()->sousTitre(), u"Doit déjà 2\u00A0500\u00A0F"_s);
    EXPECT_EQ(t->client()->action(), u"Changer"_s);
    choisirClient(clientLocal(u"eric"_s, u"Éric"_s));
    tourner();
    EXPECT_TRUE(t->client()->sousTitre().isEmpty());
    QTest::mouseClick(t->client(), Qt::LeftButton);
    EXPECT_EQ(clients, 1);
}

TEST_F(TicketBureauTest, QuickSaleHasNoCustomerNoBundleNoEditAndNoDiscount)
{
    // Set before the ticket exists: the total below must stay 2 × 1000 + 500 = 2500, where
    // applying the 20% would give 2000.
    container->read(remiseGlobaleProvider.notifier()).set(20);
    auto *t = ticket(false);
    panier({ligneDe("a", "A", 1000, 2), ligneDe("b", "B", 500)});
    tourner();
    EXPECT_EQ(t->client(), nullptr);
    // Two free lines are enough for the offer in the full ticket, but not here.
    EXPECT_FALSE(t->prixGroupeOffert());
    EXPECT_EQ(t->pied()->champRemise(), nullptr);
    EXPECT_DOUBLE_EQ(t->pied()->totalAffiche(), 2500);
    ASSERT_NE(t->liste()->carte(0), nullptr);
    // The button still exists on the card and is only hidden, so visibility is tested rather than
    // a null pointer.
    EXPECT_FALSE(t->liste()->carte(0)->boutonModifier()->isVisibleTo(t->liste()->carte(0)));
}

TEST_F(TicketBureauTest, ScreenshotWithALotADiscountASerialLineAndAStockWarning)
{
    // Stock of 4 against the 6 in the cart below is what triggers the warning on the first card.
    produitPartout("riz", 4);
    catalogueCharge(1);
    auto *t = ticket();
    PanierItem riz = ligneDe("riz", "Riz parfumé 5 kg", 4500, 6);
    PanierItem savon = ligneDe("savon", "Savon de Marseille", 300, 3);
    PanierItem javel = ligneDe("javel", "Eau de Javel 1 L", 500, 2);
    savon.lotId = javel.lotId = u"L"_s;
    savon.lotNom = javel.lotNom = u"Lot ménage"_s;
    // Both bundle lines carry the same identifier, name and total. Bought separately they would
    // cost 3 × 300 + 2 × 500 = 1900.
    savon.lotPrixTotal = javel.lotPrixTotal = 1700;
    PanierItem tel = ligneDe("tel", "Téléphone Itel A70", 65000);
    tel.numeroSerie = u"356789104455"_s;
    PanierItem huile = ligneDe("huile", "Huile Dinor 1 L", 1500, 2);
    huile.remise = 10;
    panier({riz, savon, javel, tel, huile});
    container->read(remiseGlobaleProvider.notifier()).set(5);
    t->choisir(0);
    // Back to the top once the new card's entrance (and its scroll to the end) is over.
    waitUntil([&] {
        // Repeated on every pass because a scroll still in progress could move the list away
        // again.
        t->liste()->verticalScrollBar()->setValue(0);
        tourner();
        return t->liste()->verticalScrollBar()->value() == 0 && t->liste()->carte(0) != nullptr;
    });
    ASSERT_NE(t->liste()->carte(0), nullptr);
    EXPECT_EQ(t->liste()->carte(0)->texteStock(), u"Plus que 4 en stock"_s);
    capture(*t, u"caisse_ticket_bureau"_s);
}

} // namespace
