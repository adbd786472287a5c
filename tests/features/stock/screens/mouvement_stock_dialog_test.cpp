// The stock movement dialog driven as a user would: its level tiles and defaults, the stepper, the
// preview and button texts, the purchase price of a delivery, the validation and what it records.
#include "support/caisse_base_fixture.h"
#include "core/utils/arrondi.h"
#include "features/stock/stock.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "support/captures.h"
#include "features/stock/screens/mouvement_stock_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

// Each test opens the dialog through ouvrir, which keeps a raw pointer to the content in _dialog,
// and then works on it through d(). That pointer only makes sense while the Dialogue returned by
// ouvrir is alive, so tests hold the returned object in a local until their last use of d().
class MouvementStockDialogTest : public CaisseBaseFixture {
protected:
    // The snackbar is reached through a static call and is not owned by the fixture, so a toast
    // raised by one test is hidden here instead of staying up for the next.
    ~MouvementStockDialogTest() override { Shared::AppSnackbar::masquer(); }

    // Stores the product, gives it a carton of 12 when asked, and returns the row as read back
    // from the database. The result is dereferenced unchecked, so it relies on the upsert having
    // succeeded.
    Local::LocalProduit produit(const QString &id, qint64 stock, bool cartons, double moyen = 0)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, u"Biscuits"_s);
        p.stockActuel = stock;
        p.prixAchatMoyen = moyen;
        p.synced = true;
        if (cartons)
            p.unite = u"pièce"_s;
        await(db()->upsertProduit(p));
        if (cartons) {
            auto carton = Local::LocalConditionnementsCompanion::insert(u"c-carton"_s, u"b1"_s, id, u"Carton"_s, 12);
            carton.prixVente = 6000.0;
            await(db()->remplacerConditionnements(id, {carton}));
        }
        // The database write and the provider's update are separate steps. Waiting for the
        // provider to hold this product's packaging keeps a test from opening the dialog on a list
        // that lacks the carton. Without cartons, a loaded value is enough.
        EXPECT_TRUE(waitUntil([&] {
            const auto c = container->read(Catalogue::conditionnementsProvider);
            return c.hasValue() && (!cartons || c.valueOrNull()->contains(id));
        }));
        return *await(db()->getProduit(id));
    }

    // The product is passed in rather than looked up by id, so a test can hand the dialog a copy
    // that differs from the stored row.
    std::unique_ptr<Shared::Dialogue> ouvrir(const Local::LocalProduit &p, const QString &type)
    {
        auto dialogue = std::make_unique<Shared::Dialogue>(&fenetre, Shared::OptionsDialogue{});
        dialogue->construire([&](Shared::Dialogue &d) {
            _dialog = new Stock::MouvementStockDialog(*container, d, p, type);
            return _dialog;
        });
        dialogue->show();
        QCoreApplication::processEvents();
        return dialogue;
    }
    Stock::MouvementStockDialog &d() { return *_dialog; }
    // Sends real key events instead of calling setText, so the field's input filtering applies as
    // it would for a user. The clear comes first because typing would otherwise add to the text
    // already there.
    void taper(QLineEdit *champ, const QString &texte)
    {
        champ->clear();
        QTest::keyClicks(champ, texte);
    }
    // Reads the shop's whole movement journal, which lets a test prove that a refused submission
    // wrote nothing.
    std::vector<Local::LocalMouvementsStockData> lignes()
    {
        return await(db()->executer([](Local::Requetes &r) { return r.getMouvementsByBoutique(u"b1"_s); }));
    }

    QWidget fenetre;
    Stock::MouvementStockDialog *_dialog = nullptr;
};

// Starts from 3 in stock with no packaging. Typing 5 previews 3 + 5 = 8, and switching to an exit
// keeps the typed 5 and previews 3 - 5 = -2. The preview is not clamped at zero.
TEST_F(MouvementStockDialogTest, WithoutLevelsThePreviewAndButtonFollowTheTyping)
{
    fenetre.resize(1000, 800);
    fenetre.show();
    auto dialogue = ouvrir(produit(u"p1"_s, 3, false), u"ENTREE"_s);
    EXPECT_TRUE(d().tuilesNiveaux().isEmpty());
    EXPECT_FALSE(d().apercu()->isVisible());
    EXPECT_EQ(d().boutonValider()->text(), u"Ajouter au stock"_s);
    taper(d().champQuantite(), u"5"_s);
    EXPECT_EQ(d().texteApercu()->text(), u"3 → 8 en stock"_s);
    EXPECT_EQ(d().boutonValider()->text(), u"Ajouter 5 au stock"_s);
    d().tuileRetirer()->click();
    EXPECT_EQ(d().boutonValider()->text(), u"Retirer 5 du stock"_s);
    EXPECT_EQ(d().texteApercu()->text(), u"3 → -2 en stock"_s);
    capture(*dialogue, u"mouvement_dialog_sans_niveaux"_s);
}

// The minus button is off both for an empty field and for 0, and comes on at 1. At 999999 the plus
// button leaves the value as it is.
TEST_F(MouvementStockDialogTest, TheStepperStaysWithinItsBounds)
{
    auto dialogue = ouvrir(produit(u"p1"_s, 3, false), u"ENTREE"_s);
    EXPECT_FALSE(d().boutonMoins()->isEnabled()) << "empty";
    taper(d().champQuantite(), u"0"_s);
    EXPECT_FALSE(d().boutonMoins()->isEnabled());
    d().boutonPlus()->click();
    EXPECT_EQ(d().champQuantite()->text(), u"1"_s);
    EXPECT_TRUE(d().boutonMoins()->isEnabled());
    taper(d().champQuantite(), u"999999"_s);
    d().boutonPlus()->click();
    EXPECT_EQ(d().champQuantite()->text(), u"999999"_s);
    taper(d().champQuantite(), u"12a"_s);
    EXPECT_EQ(d().champQuantite()->text(), u"12"_s) << "digits only";
}

// The stock of 30 reads as 2 cartons + 6 pieces (2 × 12 + 6). Each dialog lives in its own block,
// so the first is destroyed before the second one replaces _dialog.
TEST_F(MouvementStockDialogTest, CartonsOfTwelve)
{
    const auto p = produit(u"p1"_s, 30, true, 450);
    {
        auto dialogue = ouvrir(p, u"ENTREE"_s);
        ASSERT_EQ(d().tuilesNiveaux().size(), 2);
        EXPECT_TRUE(d().tuilesNiveaux()[0]->text().startsWith(u"Cartons\n12 pièces"_s));
        EXPECT_EQ(d().tuilesNiveaux()[1]->text(), u"Pièces\nà l’unité"_s);
        EXPECT_EQ(d().niveauCourant()->nom, u"Carton"_s) << "the largest pack for an entry";
        // As long as no tile has been tapped, the level follows the direction: carton for an
        // entry, piece for an exit. The tap further down ends that, and later changes of direction
        // leave the level alone.
        d().tuileRetirer()->click();
        EXPECT_EQ(d().niveauCourant()->nom, u"pièce"_s) << "the base unit for an exit";
        d().tuileAjouter()->click();
        d().tuilesNiveaux()[1]->click(); // the piece, chosen
        d().tuileRetirer()->click();
        d().tuileAjouter()->click();
        EXPECT_EQ(d().niveauCourant()->nom, u"pièce"_s) << "a tapped tile stays";
    }
    {
        auto dialogue = ouvrir(p, u"SORTIE"_s);
        d().tuilesNiveaux()[0]->click();
        taper(d().champMotif(), u"Casse"_s);
        // 4 cartons are 48 pieces, more than the 30 held, so the submission is refused. The error
        // states the stock in packs, while the preview still shows the result, 30 - 48 = -18.
        taper(d().champQuantite(), u"4"_s);
        EXPECT_FALSE(await(d().soumettre()));
        EXPECT_EQ(d().erreurQuantite()->text(), u"Il n'y en a que 2 cartons + 6 pièces"_s);
        EXPECT_EQ(d().texteApercu()->text(), u"2 cartons + 6 pièces\n↓\n-18 pièces en stock"_s);
        d().tuilesNiveaux()[1]->click();
        // Now counted in pieces, 30 equals the stock. The limit is inclusive, so taking everything
        // is accepted and the stock ends at 0.
        taper(d().champQuantite(), u"30"_s);
        EXPECT_TRUE(await(d().soumettre())) << "exactly the whole stock";
        EXPECT_EQ(dialogue->resultat(), QVariant(true));
    }
    EXPECT_EQ(stock(u"p1"_s), 0);
}

TEST_F(MouvementStockDialogTest, ADeliveryAsksItsPriceAndRecordsItPerPiece)
{
    fenetre.resize(1000, 900);
    fenetre.show();
    const auto p = produit(u"p1"_s, 30, true, 450);
    auto dialogue = ouvrir(p, u"ENTREE"_s);
    EXPECT_FALSE(d().blocPrix()->isVisible());
    d().puces().front()->click();
    EXPECT_EQ(d().champMotif()->text(), u"Livraison fournisseur"_s);
    EXPECT_TRUE(d().blocPrix()->isVisible());
    // The hint is the average price brought to the current level: 450 × 12 = 5400 for a carton.
    // The expected text uses no-break spaces, and ordinary ones would not match.
    EXPECT_EQ(d().champPrix()->placeholderText(), u"Avant : 5\u00A0400\u00A0F"_s);
    taper(d().champPrix(), u"6000"_s);
    taper(d().champQuantite(), u"2"_s);
    EXPECT_EQ(d().boutonValider()->text(), u"Ajouter 2 cartons au stock"_s);
    capture(*dialogue, u"mouvement_dialog_livraison"_s);

    // The price block depends on the whole reason text, not on how it begins: adding two words
    // hides it. The typed 6000 stays in its field, so restoring the exact reason brings the price
    // back without retyping.
    taper(d().champMotif(), u"Livraison fournisseur du lundi"_s);
    EXPECT_FALSE(d().blocPrix()->isVisible());
    EXPECT_EQ(d().prixSaisi(), std::nullopt) << "another reason ignores the typed price";
    taper(d().champMotif(), u"Livraison fournisseur"_s);
    EXPECT_EQ(d().prixSaisi(), 6000);
    ASSERT_TRUE(await(d().soumettre()));

    const auto liste = lignes();
    ASSERT_EQ(liste.size(), 1u);
    // Movements are recorded in base units: 2 cartons × 12 = 24 pieces. The pack count and the
    // unit price, 6000 / 12 = 500, are kept in the reason text.
    EXPECT_EQ(liste.front().quantite, 24);
    EXPECT_EQ(liste.front().motif, u"Livraison fournisseur · 2 cartons · prix d’achat 500 F l’unité"_s);
    EXPECT_EQ(stock(u"p1"_s), 54);
    // The average is weighted by quantity: (30 × 450 + 24 × 500) / 54 = 25500 / 54, which rounds
    // to 472.22.
    EXPECT_DOUBLE_EQ(await(db()->getProduit(u"p1"_s))->prixAchatMoyen, Core::arrondir((30 * 450 + 24 * 500) / 54.0, 2));
}

// Errors stay hidden until the first submission, and from then on each edit is checked again. A
// reason made of spaces counts as empty, and emptying the quantity shows its error without another
// submission.
TEST_F(MouvementStockDialogTest, AnEmptyReasonIsRefusedThenValidatedWhileTyping)
{
    auto dialogue = ouvrir(produit(u"p1"_s, 3, false), u"ENTREE"_s);
    EXPECT_FALSE(d().erreurMotif()->isVisible());
    taper(d().champQuantite(), u"2"_s);
    taper(d().champMotif(), u"   "_s);
    EXPECT_FALSE(await(d().soumettre()));
    EXPECT_TRUE(d().erreurMotif()->isVisible());
    EXPECT_EQ(d().erreurMotif()->text(), u"Choisissez ou écrivez un motif"_s);
    EXPECT_FALSE(d().erreurQuantite()->isVisible());
    taper(d().champMotif(), u"Don"_s);
    EXPECT_FALSE(d().erreurMotif()->isVisible()) << "live validation after the first try";
    d().champQuantite()->clear();
    EXPECT_EQ(d().erreurQuantite()->text(), u"Indiquez une quantité"_s);
    EXPECT_TRUE(lignes().empty());
}

TEST_F(MouvementStockDialogTest, AFailedRecordingKeepsTheDialogOpen)
{
    const auto p = produit(u"p1"_s, 3, false);
    // The flag is set on this copy alone, after the row was stored. The input itself is valid, so
    // the failure comes at recording and not from the field checks.
    auto tel = p;
    tel.gereParSerie = true; // refused by the recording
    auto dialogue = ouvrir(tel, u"ENTREE"_s);
    taper(d().champQuantite(), u"2"_s);
    taper(d().champMotif(), u"Inventaire"_s);
    EXPECT_FALSE(await(d().soumettre()));
    // No result means the dialog was not closed. The typed quantity and the enabled button let the
    // user try again.
    EXPECT_EQ(dialogue->resultat(), std::nullopt);
    EXPECT_EQ(d().champQuantite()->text(), u"2"_s);
    EXPECT_TRUE(d().boutonValider()->isEnabled());
    EXPECT_TRUE(lignes().empty());
}

} // namespace
} // namespace Kovalu::Testing
