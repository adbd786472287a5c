// The counting screen: what each filter shows, the scan (camera or USB scanner) that opens the
// quantity sheet at the running count, the two quantity sheets and their bounds, the shelf filter
// and the abandon of the count.
#include "inventaire_ecrans_fixture.h"

#include "features/stock/screens/comptage_liste.h"
#include "features/stock/screens/comptage_sheets.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "support/captures.h"
#include "features/stock/screens/comptage_screen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Stock::ComptageScreen;
using Stock::FiltreComptage;

// The tests fill the catalogue first, then build the screen on the fixture's container. Counts go
// into the local database through compter, either before ouvrir, to start from a running count, or
// after it, to see the open screen follow.
class ComptageScreenTest : public InventaireEcransFixture {
protected:
    // Four products, each with its own role: the beer has a pack of 24 and a category, the rice
    // has a barcode but no category, the soap has no barcode, and the phone is kept by serial
    // number, so it is not countable. Figures such as "À compter (3)", "0 / 3" or 54 bottles come
    // straight from these rows; changing one means recomputing the tests.
    void boutique()
    {
        catalogue({{.id = u"biere"_s, .nom = u"Bière Flag"_s, .stockActuel = 40, .categorieId = u"boissons"_s, .codeBarre = u"111"_s,
                    .unite = u"bouteille"_s,
                    .conditionnements = {{.id = u"carton"_s, .nom = u"Carton"_s, .facteur = 24, .prixVente = 12000, .codeBarre = u"222"_s}}},
                   {.id = u"riz"_s, .nom = u"Riz parfumé"_s, .stockActuel = 12, .codeBarre = u"333"_s},
                   {.id = u"savon"_s, .nom = u"Savon"_s, .stockActuel = 5, .categorieId = u"hygiene"_s},
                   {.id = u"tel"_s, .nom = u"Téléphone"_s, .stockActuel = 2, .codeBarre = u"444"_s, .gereParSerie = true}},
                  {{.id = u"boissons"_s, .nom = u"Boissons"_s}, {.id = u"hygiene"_s, .nom = u"Hygiène"_s}});
    }
    // Comes back once the bottom bar shows, so clicks and text checks act on a laid-out screen.
    // The default 420 is the narrow width; the wide capture resizes the same screen later.
    std::unique_ptr<ComptageScreen> ouvrir(int largeur = 420)
    {
        auto ecran = std::make_unique<ComptageScreen>(*container);
        ecran->resize(largeur, 800);
        ecran->show();
        waitUntil([&] { return ecran->barreBas()->isVisible(); });
        return ecran;
    }
    // The sheet opened by a scan scripted to read `code`.
    Shared::Dialogue *scanner(ComptageScreen &ecran, const QString &code)
    {
        // The scripted reader answers without suspending, and it holds its own copy of `code`, so
        // it does not depend on the caller's string. The title is checked inside it, on each scan
        // that goes through here.
        ecran.setScanner([code](QWidget *, QString titre) -> QCoro::Task<std::optional<QString>> {
            EXPECT_EQ(titre, u"Scanner un produit"_s);
            co_return code;
        });
        // Launched rather than awaited: the test needs control back while the sheet is still open,
        // to find it and act on it.
        Async::launch(ecran.scanner());
        return dialogueOuvert();
    }
    // Works for both quantity sheets, since each names its confirm button validerQuantite.
    static QString texteBouton(QWidget *racine) { return racine->findChild<Shared::AppButton *>(u"validerQuantite"_s)->text(); }
};

TEST_F(ComptageScreenTest, WithNothingCountableTheDefaultFilterSaysAllIsCountedAndTheOthersFindNothing)
{
    // A serial product alone in the shop: the catalogue is not empty, yet nothing in it can be
    // counted, which gives the "(0)" below.
    catalogue({{.id = u"tel"_s, .nom = u"Téléphone"_s, .stockActuel = 2, .gereParSerie = true}});
    auto ecran = ouvrir();
    EXPECT_EQ(ecran->objectName(), u"ComptageScreen"_s);
    EXPECT_TRUE(ecran->note()->isVisible());
    EXPECT_EQ(ecran->note()->text(), u"Tout est compté ! Passez à « Voir le résultat »."_s);
    EXPECT_EQ(ecran->puce(FiltreComptage::aCompter)->text(), u"À compter (0)"_s);
    EXPECT_FALSE(ecran->boutonRayon()->isVisible()) << "no categories, no shelf chip";
    // The default filter reads an empty list as work finished; these two read the same empty list
    // as a search without result.
    for (const FiltreComptage f : {FiltreComptage::comptes, FiltreComptage::tous}) {
        QTest::mouseClick(ecran->puce(f), Qt::LeftButton);
        EXPECT_EQ(ecran->note()->text(), u"Aucun produit trouvé."_s);
    }
    // With no count recorded, asking for the result only brings a toast.
    QTest::mouseClick(ecran->findChild<Shared::AppButton *>(u"voirResultat"_s), Qt::LeftButton);
    EXPECT_TRUE(toast().contains(u"Comptez au moins un produit."_s));
}

TEST_F(ComptageScreenTest, FiltersSearchAndShelvesFollowTheCountLive)
{
    boutique();
    auto ecran = ouvrir();
    EXPECT_EQ(ecran->nomsAffiches(), (QStringList{u"Bière Flag"_s, u"Riz parfumé"_s, u"Savon"_s})) << "no serial product";
    EXPECT_EQ(ecran->puce(FiltreComptage::aCompter)->text(), u"À compter (3)"_s);
    // Counted products over countable ones: the phone is in neither figure, so four products give
    // 3 and not 4.
    EXPECT_EQ(ecran->findChild<QLabel *>(u"compteComptage"_s)->text(), u"0 / 3"_s);
    EXPECT_FALSE(ecran->boutonAbandon()->isVisible());

    // Counted while the screen is open, and with 0 on purpose: a test on the value instead of on
    // its presence would leave the rice among the products to count.
    compter(u"riz"_s, 0);
    ASSERT_TRUE(waitUntil([&] { return ecran->nomsAffiches().size() == 2; })) << "a count moves the product out at once";
    EXPECT_EQ(ecran->puce(FiltreComptage::comptes)->text(), u"Comptés (1)"_s);
    EXPECT_EQ(ecran->findChild<QLabel *>(u"compteComptage"_s)->text(), u"1 / 3"_s);
    EXPECT_TRUE(ecran->boutonAbandon()->isVisible());
    ecran->choisirFiltre(FiltreComptage::comptes);
    ASSERT_EQ(ecran->nomsAffiches(), QStringList{u"Riz parfumé"_s});
    // Row 0 exists because the assertion above stops the test unless exactly one product is
    // listed.
    const QModelIndex zero = ecran->liste()->modele()->index(0);
    EXPECT_EQ(zero.data(Stock::ModeleComptage::CompteRole).toLongLong(), 0) << "0 is a count, shown in the pill";

    ecran->choisirFiltre(FiltreComptage::tous);
    QTest::keyClicks(ecran->recherche(), u"BIERE"_s);
    EXPECT_EQ(ecran->nomsAffiches(), QStringList{u"Bière Flag"_s}) << "accents and case do not matter";
    // Emptied first, or the digits would be added to the earlier word and search for "BIERE333".
    ecran->recherche()->clear();
    QTest::keyClicks(ecran->recherche(), u"333"_s);
    EXPECT_EQ(ecran->nomsAffiches(), QStringList{u"Riz parfumé"_s}) << "the barcode finds it";
    ecran->recherche()->clear();

    // The shelves come from their own read, which may end after the products are shown; choosing
    // one earlier could find no name for the chip.
    ASSERT_TRUE(waitUntil([&] { return ecran->boutonRayon()->isVisible(); })) << "the shelf chip shows once the rayons are read";
    // The argument has three meanings: an empty string keeps products without a category, an id
    // keeps that shelf, and std::nullopt lifts the filter. An empty string and nullopt must
    // therefore not be merged.
    ecran->choisirRayon(QString());
    EXPECT_EQ(ecran->nomsAffiches(), QStringList{u"Riz parfumé"_s}) << "Sans rayon: only products without a category";
    EXPECT_TRUE(ecran->boutonRayon()->text().endsWith(u"Sans rayon ▾"_s));
    EXPECT_TRUE(ecran->boutonRayon()->isChecked());
    ecran->choisirRayon(u"hygiene"_s);
    EXPECT_EQ(ecran->nomsAffiches(), QStringList{u"Savon"_s});
    EXPECT_TRUE(ecran->boutonRayon()->text().endsWith(u"Hygiène ▾"_s));
    ecran->choisirRayon(std::nullopt);
    EXPECT_TRUE(ecran->boutonRayon()->text().endsWith(u"Tous les rayons ▾"_s));
    EXPECT_FALSE(ecran->boutonRayon()->isChecked());
    ecran->choisirFiltre(FiltreComptage::aCompter);
    capture(*ecran, u"comptage_etroit"_s);
    ecran->resize(1280, 720);
    // Lets the new layout settle, so the wide capture does not show it half done.
    ASSERT_TRUE(waitUntilIdle());
    capture(*ecran, u"comptage_bureau"_s);
}

TEST_F(ComptageScreenTest, EachScanAddsOneUnitOrOnePackToTheRunningCount)
{
    boutique();
    // The two counts exist before the screen opens, so the scans below have something to add to.
    compter(u"riz"_s, 12);
    compter(u"biere"_s, 30);
    auto ecran = ouvrir();
    // Three countable products less two counted leave the soap alone. Waiting for that proves the
    // screen has read the counts before a scan adds to them.
    ASSERT_TRUE(waitUntil([&] { return ecran->nomsAffiches().size() == 1; }));

    // 333 is the rice's own code, worth one unit: 12 + 1 = 13. The sheet only proposes this
    // figure; it is recorded by the click on the confirm button.
    Shared::Dialogue *d = scanner(*ecran, u"333"_s);
    ASSERT_NE(d, nullptr);
    auto *simple = d->findChild<Stock::QuantiteSheet *>();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->champ()->text(), u"13"_s);
    EXPECT_EQ(texteBouton(d), u"Valider : 13"_s);
    QTest::mouseClick(simple->valider(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return compte(u"riz"_s) == 13; }));

    // 222 is the carton's code, typed with spaces around it to show that they do not hinder the
    // match. The sum is 30 + 24 = 54, split as 2 cartons (48) and 6 bottles.
    d = scanner(*ecran, u" 222 "_s);
    ASSERT_NE(d, nullptr);
    auto *niveaux = d->findChild<Stock::QuantiteNiveauxSheet *>();
    ASSERT_NE(niveaux, nullptr) << "a carton of 24 on a product counted 30";
    ASSERT_EQ(niveaux->champs().size(), 2);
    EXPECT_EQ(niveaux->champs()[0]->text(), u"2"_s);
    EXPECT_EQ(niveaux->champs()[1]->text(), u"6"_s);
    EXPECT_EQ(niveaux->total()->text(), u"= 54 bouteilles"_s);
    EXPECT_EQ(textes(d, u"nomNiveau"_s), (QStringList{u"Cartons"_s, u"Bouteilles"_s}));
    ASSERT_TRUE(waitUntilIdle());
    capture(*d, u"comptage_feuille_niveaux"_s);
    fermer(d);
    EXPECT_EQ(compte(u"biere"_s), 30) << "a dismissed sheet records nothing";

    // The scanner helper is not used here: it waits for a dialog, and this scan must open none.
    ecran->setScanner([](QWidget *, QString) -> QCoro::Task<std::optional<QString>> { co_return u"444"_s; });
    Async::launch(ecran->scanner());
    ASSERT_TRUE(waitUntil([] { return toast().contains(u"Aucun produit avec ce code-barres."_s); }))
        << "a serial product's code finds nothing";
    EXPECT_TRUE(aucunDialogue());
}

TEST_F(ComptageScreenTest, AUsbScannerTypingIntoTheSearchOpensTheProductAsTheCameraDoes)
{
    boutique();
    compter(u"riz"_s, 4);
    auto ecran = ouvrir();
    // A USB scanner acts as a keyboard: it types the digits, then sends Enter. The text matches a
    // barcode, so the sheet opens at 4 + 1 = 5 and the search is emptied, ready for the next scan.
    QTest::keyClicks(ecran->recherche(), u"333"_s);
    QTest::keyClick(ecran->recherche(), Qt::Key_Return);
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<Stock::QuantiteSheet *>()->champ()->text(), u"5"_s);
    EXPECT_TRUE(ecran->recherche()->text().isEmpty());
    fermer(d);

    // "riz" is a name and not a barcode, so Enter has no product to open. The typing starts from
    // the field the scan left empty.
    QTest::keyClicks(ecran->recherche(), u"riz"_s);
    QTest::keyClick(ecran->recherche(), Qt::Key_Return);
    EXPECT_TRUE(aucunDialogue()) << "a name typed then Enter only filters";
}

TEST_F(ComptageScreenTest, TheQuantitySheetClampsItsButtonsRefusesOverlongEntriesAndTakesAnEmptyEnterAsZero)
{
    boutique();
    auto ecran = ouvrir();
    // With nullopt and no earlier count, the field starts empty instead of proposing a figure.
    Async::launch(ecran->saisir(local(u"riz"_s), std::nullopt));
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    auto *feuille = d->findChild<Stock::QuantiteSheet *>();
    EXPECT_EQ(textes(d, u"titreQuantite"_s), QStringList{u"Riz parfumé"_s});
    EXPECT_EQ(feuille->champ()->text(), QString());
    EXPECT_EQ(texteBouton(d), u"Saisissez la quantité"_s);
    // An empty field disables the button, yet Enter in the field is still accepted and counts as
    // 0, as the end of this test shows.
    EXPECT_FALSE(feuille->valider()->isEnabled());
    QTest::mouseClick(feuille->moins(), Qt::LeftButton);
    EXPECT_EQ(feuille->champ()->text(), u"0"_s) << "minus on an empty field writes 0";
    feuille->champ()->clear();
    // Twenty digits typed, six kept. 999999 is also where the plus button stops, so typing and
    // buttons share one upper limit.
    QTest::keyClicks(feuille->champ(), u"99999999999999999999"_s);
    EXPECT_EQ(feuille->champ()->text(), u"999999"_s) << "no more digits than the field holds";
    QTest::mouseClick(feuille->plus(), Qt::LeftButton);
    EXPECT_EQ(feuille->champ()->text(), u"999999"_s);
    feuille->champ()->clear();
    QTest::keyClick(feuille->champ(), Qt::Key_Return);
    // compte gives an empty optional when no row exists, so this equality holds only if a 0 was
    // really written.
    ASSERT_TRUE(waitUntil([&] { return compte(u"riz"_s) == 0; })) << "Enter on an empty field records 0";
}

TEST_F(ComptageScreenTest, TheLevelSheetSumsEveryLevelAndBoundsWhatItReturns)
{
    boutique();
    auto ecran = ouvrir();
    // The beer has a pack, so the same saisir call opens the sheet with one field per level
    // instead of the single field.
    Async::launch(ecran->saisir(local(u"biere"_s), std::nullopt));
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    auto *feuille = d->findChild<Stock::QuantiteNiveauxSheet *>();
    ASSERT_NE(feuille, nullptr);
    EXPECT_EQ(texteBouton(d), u"Saisissez la quantité"_s);
    // The fields go from the largest level to the unit: 2 × 24 + 5 = 53.
    QTest::keyClicks(feuille->champs()[0], u"2"_s);
    QTest::keyClicks(feuille->champs()[1], u"5"_s);
    EXPECT_EQ(feuille->total()->text(), u"= 53 bouteilles"_s);
    EXPECT_EQ(texteBouton(d), u"Valider : 2 cartons + 5 bouteilles"_s);
    feuille->champs()[0]->clear();
    // Each level keeps six digits. The total can go further than the single field's 999999: 123456
    // × 24 + 5 = 2962949.
    QTest::keyClicks(feuille->champs()[0], u"12345678901234"_s);
    EXPECT_EQ(feuille->champs()[0]->text(), u"123456"_s);
    EXPECT_EQ(feuille->valeur(), 123456 * 24 + 5);
    // The unit field still holds 5, so putting 2 back in the carton field brings the total to 53
    // again.
    feuille->champs()[0]->setText(u"2"_s);
    QTest::mouseClick(feuille->valider(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return compte(u"biere"_s) == 53; }));
}

TEST_F(ComptageScreenTest, AbandoningAsksThenDeletesTheCount)
{
    boutique();
    compter(u"riz"_s, 3);
    compter(u"savon"_s, 5);
    auto ecran = ouvrir();
    // The button appears once the counts have been read, not as soon as the screen shows.
    ASSERT_TRUE(waitUntil([&] { return ecran->boutonAbandon()->isVisible(); }));
    EXPECT_EQ(ecran->boutonAbandon()->toolTip(), u"Abandonner le comptage"_s);

    Async::launch(ecran->abandonner());
    Shared::Dialogue *d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(textes(d).contains(u"Abandonner le comptage ?"_s));
    EXPECT_TRUE(textes(d).contains(u"Les quantités déjà saisies seront effacées. Le stock ne change pas."_s));
    fermer(d);
    EXPECT_EQ(compte(u"riz"_s), 3) << "cancelled: nothing deleted";

    // A second, separate run: the first ended with the refusal, and nothing of it carries over.
    Async::launch(ecran->abandonner());
    d = dialogueOuvert();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(d->findChild<QPushButton *>(u"confirmer"_s), Qt::LeftButton);
    // The test is on the absence of a row, not on zero: a product left at 0 would still be
    // counted.
    ASSERT_TRUE(waitUntil([&] { return !compte(u"riz"_s) && !compte(u"savon"_s); }));
    EXPECT_EQ(local(u"riz"_s).stockActuel, 12) << "the stock does not change";
}

} // namespace
} // namespace Kovalu::Testing
