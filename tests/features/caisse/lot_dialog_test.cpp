// The bundle-price dialog: ticks, its button, the savings, and ticks that follow their lines.
#include "vues_panier_fixture.h"

#include "shared/app_button.h"
#include "shared/champs.h"

#include <QCheckBox>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Each test fills the cart first, then calls ouvrir, which must come before prix or any use of
// dialogue because those dereference the pointer directly. The fixture runs the real dialog over
// the cart, so a change in the cart or a click shows up after tourner.
class LotDialogTest : public VuesPanierFixture {
protected:
    LotDialog *ouvrir(std::optional<int> index)
    {
        Async::launch(afficherLotDialog(&fenetre, *container, index));
        // The condition stores the pointer itself, so dialogue is set by the time the wait
        // succeeds.
        waitUntil([this] { return (dialogue = fenetre.findChild<LotDialog *>()) != nullptr; });
        tourner();
        return dialogue;
    }
    void prix(const QString &texte)
    {
        dialogue->champPrix()->setText(texte);
        tourner();
    }
    // Turns null when the dialog is destroyed, which is what the last wait of
    // TicksButtonAndSummary tests.
    QPointer<LotDialog> dialogue;
};

TEST(SuiviCoches, TicksStayOnTheirLines)
{
    // b2 and aLot start as copies, so they stand for the same lines after an edit, not for new
    // ones.
    const PanierItem a = ligneDe("a", "A", 100), b = ligneDe("b", "B", 200), c = ligneDe("c", "C", 300);
    PanierItem b2 = b, aLot = a;
    b2.quantite = 4;
    aLot.lotId = u"L"_s;
    // coches holds positions in avant and attendues holds positions in apres. In the first row,
    // ticks 0 and 2 mean a and c; once a is gone, c sits at 1.
    const struct {
        QList<int> coches;
        QList<PanierItem> avant, apres;
        QList<int> attendues;
    } cas[] = {
        {{0, 2}, {a, b, c}, {b, c}, {1}},        // the first line left: its tick too, the other follows
        {{1, 2}, {a, b, c}, {a, c}, {1}},        // the middle line left
        {{1}, {a, b, c}, {a, b2, c}, {1}},       // a line changed in place keeps its tick
        {{0, 2}, {a, b, c}, {a, b, c, a}, {0, 2}}, // a line added at the end
        {{0, 1}, {a, b}, {aLot, b}, {1}},        // a line that joined a lot is no candidate
        {{0, 1}, {a, b}, {}, {}},
    };
    for (const auto &k : cas)
        EXPECT_EQ(suivreCoches(k.coches, k.avant, k.apres), k.attendues);
}

TEST_F(LotDialogTest, TicksButtonAndSummary)
{
    // 2 × 1000 less 10 % is 1800, and the soap is 3 × 300 = 900, so both ticked make 2700.
    PanierItem huile = ligneDe("h", "Huile", 1000, 2);
    huile.remise = 10;
    panier({ligneDe("s", "Savon", 300, 3), huile, ligneDe("r", "Riz", 500)});
    ouvrir(0);
    EXPECT_EQ(dialogue->choisis(), (QList<int>{0}));
    EXPECT_EQ(dialogue->titreArticles(), u"Articles du lot (1)"_s);
    EXPECT_EQ(dialogue->texteBouton(), u"Cochez au moins 2 articles"_s);
    EXPECT_FALSE(dialogue->boutonActif());
    EXPECT_TRUE(dialogue->resumeVisible());
    EXPECT_DOUBLE_EQ(dialogue->prixNormal(), 900);

    dialogue->cases().at(1)->click();
    EXPECT_EQ(dialogue->texteBouton(), u"Créer le lot"_s);
    EXPECT_FALSE(dialogue->boutonActif()); // no price yet
    // The discounted line counts at its discounted amount.
    EXPECT_DOUBLE_EQ(dialogue->prixNormal(), 900 + 1800);
    // A price equal to the normal one is accepted: the gap is 0 and still reads as a saving.
    prix(u"2700"_s);
    EXPECT_TRUE(dialogue->boutonActif());
    EXPECT_EQ(dialogue->texteEcart(), u"Le client économise 0\u00A0F"_s);
    EXPECT_TRUE(dialogue->ecartPositif());
    prix(u"3000"_s);
    EXPECT_EQ(dialogue->texteEcart(), u"Plus cher que le prix normal de 300\u00A0F"_s);
    EXPECT_FALSE(dialogue->ecartPositif());
    capture(*dialogue->window(), u"caisse_lot_dialog"_s);

    prix(u"2500"_s);
    dialogue->champNom()->champ()->clear();
    dialogue->creer();
    tourner();
    // Fatal on purpose, since at() below needs the three lines to exist.
    ASSERT_EQ(lignes().size(), 3);
    // The name field was cleared, so the lot falls back to a default name.
    EXPECT_EQ(lignes().at(0).lotNom, u"Lot"_s);
    EXPECT_EQ(lignes().at(1).lotPrixTotal, 2500);
    EXPECT_FALSE(lignes().at(2).dansUnLot());
    waitUntil([this] { return dialogue.isNull() || !dialogue->isVisible(); });
}

TEST_F(LotDialogTest, OpenedOnALotLineTicksNothingAndListsOnlyFreeLines)
{
    PanierItem l1 = ligneDe("a", "A", 100), l2 = ligneDe("b", "B", 100);
    l1.lotId = l2.lotId = u"L"_s;
    panier({l1, l2, ligneDe("c", "C", 100)});
    ouvrir(0);
    EXPECT_TRUE(dialogue->choisis().isEmpty());
    EXPECT_EQ(dialogue->cases().size(), 1);
    EXPECT_FALSE(dialogue->resumeVisible());
}

TEST_F(LotDialogTest, TheCartChangingUnderTheDialogKeepsTicksOnTheirLines)
{
    panier({ligneDe("a", "A", 100), ligneDe("b", "B", 200), ligneDe("c", "C", 300)});
    ouvrir(0);
    dialogue->cases().at(2)->click();
    notifier().remove(0);
    tourner();
    EXPECT_EQ(dialogue->choisis(), (QList<int>{1}));
    EXPECT_DOUBLE_EQ(dialogue->prixNormal(), 300);
    notifier().addLibre(u"D"_s, 50);
    tourner();
    EXPECT_EQ(dialogue->choisis(), (QList<int>{1}));
    EXPECT_TRUE(dialogue->cases().at(1)->isChecked());
    // The new line takes position 2, where C's tick used to be, and must not inherit it.
    EXPECT_FALSE(dialogue->cases().at(2)->isChecked());
}

} // namespace
