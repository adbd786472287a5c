// The cart outside the desktop ticket: the footer, the phone bar and sheet, the cart column, the
// line edit dialog, clearing with undo, the discount field's writing and the pending-sales chip.
#include "vues_panier_fixture.h"

#include "features/sync/sync.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "support/reduced_motion.h"

#include <QPushButton>
#include <QToolButton>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using Kovalu::Catalogue::Tarif;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Views are parented to the fixture's window, so helpers find dialogs by searching its children.
// Many views open or refresh asynchronously, which is why the tests poll with waitUntil or turn
// the event loop before they check a result.
class PanierPaneTest : public VuesPanierFixture {
protected:
    ReducedMotion motion; // sheets, cards and totals show their end state at once
    // Launches the dialog without waiting for its outcome, then polls the window until the dialog
    // exists. findChild returns the first match, so a dialog left from an earlier call would be
    // returned again: call fermerDialogues between two edits. The result stays null if no dialog
    // turns up.
    LigneEditDialog *editer(int index)
    {
        // The dialog receives both the line and its position; at() requires the index to lie
        // inside the cart, so fill the cart first.
        Async::launch(afficherLigneEditDialog(&fenetre, *container, lignes().at(index), index));
        LigneEditDialog *d = nullptr;
        waitUntil([&] { return (d = fenetre.findChild<LigneEditDialog *>()) != nullptr; });
        tourner();
        return d;
    }
    void fermerDialogues()
    {
        // findChildren returns a separate list, so rejecting a dialog cannot disturb the loop.
        // Rejecting is not enough on its own: the wait below lasts until the objects have left the
        // window.
        for (auto *d : fenetre.findChildren<Shared::Dialogue *>())
            d->reject();
        waitUntil([this] { return fenetre.findChildren<Shared::Dialogue *>().isEmpty(); });
    }
};

// The field is rewritten only when its text stands for another number than the given percentage.
// "12," already reads as 12 and "12.50" as 12.5, so both stay as typed; rewriting them would
// disturb someone still typing. An empty field counts as 0, which is why "10" with 0 becomes empty
// while empty with 0 stays put.
TEST(AccorderChampRemise, WritesOnlyWhenTheFieldReadsOtherwise)
{
    QLineEdit champ;
    const struct {
        QString avant;
        double pourcent;
        QString apres;
    } cas[] = {
        {u""_s, 12.5, u"12,5"_s}, {u""_s, 15, u"15"_s},   {u"10"_s, 0, u""_s},
        {u""_s, 0, u""_s},        {u"12.50"_s, 12.5, u"12.50"_s}, {u"12,"_s, 12, u"12,"_s},
    };
    for (const auto &c : cas) {
        champ.setText(c.avant);
        accorderChampRemise(&champ, c.pourcent);
        EXPECT_EQ(champ.text(), c.apres) << c.avant.toStdString() << " " << c.pourcent;
    }
}

TEST_F(PanierPaneTest, FooterRowsWithAndWithoutDiscountAndWhenEmpty)
{
    // The two options switch on the discount rows and the discount field; the phone footer further
    // down sets neither.
    auto *pied = new PiedTicket(*container, {.lignesRemise = true, .champRemise = true}, &fenetre);
    pied->show();
    // The arguments are the empty flag, the total before the discount, the amount due and the
    // percentage. The reduction row shows the difference: 10 000 - 9 000 = 1 000.
    pied->afficher(false, 10000, 9000, 10);
    EXPECT_TRUE(pied->avantReductionVisible());
    EXPECT_DOUBLE_EQ(pied->avantReduction(), 10000);
    EXPECT_TRUE(pied->reductionVisible());
    EXPECT_DOUBLE_EQ(pied->montantReduction(), 1000);
    EXPECT_DOUBLE_EQ(pied->totalAffiche(), 9000);
    // Without a discount both rows go away, but the field must remain, or there would be no way to
    // enter one.
    pied->afficher(false, 10000, 10000, 0);
    EXPECT_FALSE(pied->avantReductionVisible());
    EXPECT_FALSE(pied->reductionVisible());
    EXPECT_TRUE(pied->champRemise()->isVisibleTo(pied));

    int payes = 0;
    auto *telephone = new PiedTicket(*container, {.encaisser = [&] { ++payes; }}, &fenetre);
    telephone->show();
    // Same amounts as the first footer, yet no discount row appears, since the options were left
    // off; the field is not even created, hence the null pointer.
    telephone->afficher(false, 10000, 9000, 10);
    EXPECT_FALSE(telephone->avantReductionVisible());
    EXPECT_EQ(telephone->champRemise(), nullptr);
    telephone->afficher(true, 0, 0, 0);
    EXPECT_FALSE(telephone->boutonEncaisser()->isEnabled());
    // A disabled button swallows the click, so the callback must not run and the counter stays at
    // 0.
    QTest::mouseClick(telephone->boutonEncaisser(), Qt::LeftButton);
    EXPECT_EQ(payes, 0);
    pied->afficher(true, 0, 0, 0);
    EXPECT_FALSE(pied->champRemise()->isEnabled());
}

TEST_F(PanierPaneTest, ThePhoneBarCountsTheQuantitiesOfEveryLine)
{
    auto *flottante = new BarrePanierFlottante(*container, {}, &fenetre);
    flottante->show();
    EXPECT_FALSE(flottante->affichee()); // an empty cart: no bar
    PanierItem l1 = ligneDe("b", "B", 100), l2 = ligneDe("c", "C", 100);
    // Sharing an identifier makes these two lines one bundle, charged once at 150 instead of 100 +
    // 100.
    l1.lotId = l2.lotId = u"L"_s;
    l1.lotPrixTotal = l2.lotPrixTotal = 150;
    panier({ligneDe("a", "A", 1000, 3), l1, l2});
    container->read(remiseGlobaleProvider.notifier()).set(10);
    tourner();
    EXPECT_TRUE(flottante->affichee());
    // The count adds quantities, not lines: 3 for the first line and 1 for each bundle line give
    // 5.
    EXPECT_EQ(flottante->barre()->articles(), 5);
    EXPECT_DOUBLE_EQ(flottante->barre()->du(), 2835); // (3 000 + 150) less 10 %
    EXPECT_EQ(nombreArticles(*container), 5);
    auto *barre = new MobilePanierBar({}, &fenetre);
    barre->resize(400, 90);
    // This bar shows the figures it is handed; 3150 is the cart total before the 10 % discount.
    barre->afficher(nombreArticles(*container), 3150);
    barre->show();
    EXPECT_EQ(barre->articles(), 5);
    EXPECT_DOUBLE_EQ(barre->du(), 3150);
    ASSERT_TRUE(waitUntilIdle());
    capture(*barre, u"caisse_barre_telephone"_s);
}

TEST_F(PanierPaneTest, ThePhoneSheetClosesWhenEmptiedAndPayClosesItFirst)
{
    fenetre.resize(400, 800);
    // The stock of 1 is below the 2 in the cart, which makes the first card show its low stock
    // text. The catalogue has to be loaded before the sheet can show it.
    produitPartout("riz", 1);
    catalogueCharge(1);
    PanierItem riz = ligneDe("riz", "Riz parfumé 5 kg", 4500, 2);
    PanierItem savon = ligneDe("savon", "Savon", 300, 3), javel = ligneDe("javel", "Javel", 500);
    savon.lotId = javel.lotId = u"L"_s;
    // Every line of a bundle carries the same bundle price: 1 200 here, against 3 × 300 + 500 = 1
    // 400 separately.
    savon.lotPrixTotal = javel.lotPrixTotal = 1200;
    PanierItem tel = ligneDe("tel", "Téléphone Itel", 65000);
    tel.numeroSerie = u"3567"_s;
    PanierItem huile = ligneDe("huile", "Huile 1 L", 1500);
    huile.remise = 10;
    panier({riz, savon, javel, tel, huile});
    Async::launch(afficherPanierMobile(&fenetre, *container));
    MobilePanierSheet *feuille = nullptr;
    waitUntil([&] { return (feuille = fenetre.findChild<MobilePanierSheet *>()) != nullptr; });
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(feuille->liste()->carte(0)->texteStock(), u"Plus que 1 en stock"_s);
    EXPECT_TRUE(feuille->liste()->carte(0)->tactile());
    capture(*feuille->window(), u"caisse_feuille_telephone"_s);

    // Closing may delete the dialog, so a guarded pointer is used: it turns null on deletion, and
    // the checks accept either a deleted or a hidden dialog.
    QPointer<Shared::Dialogue> dialogue = fenetre.findChild<Shared::Dialogue *>();
    QTest::mouseClick(feuille->boutonVider(), Qt::LeftButton);
    waitUntil([&] { return dialogue.isNull() || !dialogue->isVisible(); });
    EXPECT_TRUE(dialogue.isNull() || !dialogue->isVisible());
    EXPECT_EQ(toast(), u"Panier vidé"_s);
    EXPECT_EQ(Shared::AppSnackbar::courant()->findChild<QPushButton *>()->text(), u"Annuler"_s);
    // Undo brings the cart back, not the sheet.
    auto *annuler = Shared::AppSnackbar::courant()->findChild<QPushButton *>();
    ASSERT_NE(annuler, nullptr);
    annuler->click();
    tourner();
    // All five lines return, the bundle and the serial number line included.
    EXPECT_EQ(lignes().size(), 5);
    ASSERT_TRUE(waitUntilIdle());
    // A closed sheet may still exist as a hidden child, so visibility is tested and not the
    // absence of the object.
    for (auto *s : fenetre.findChildren<MobilePanierSheet *>())
        EXPECT_FALSE(s->isVisible());
}

TEST_F(PanierPaneTest, PayInThePhoneSheetClosesTheSheetBeforeThePayment)
{
    fenetre.resize(400, 800);
    panier({ligneDe("a", "A", 1000)});
    Async::launch(afficherPanierMobile(&fenetre, *container));
    MobilePanierSheet *feuille = nullptr;
    waitUntil([&] { return (feuille = fenetre.findChild<MobilePanierSheet *>()) != nullptr; });
    // The sheet sits inside a dialog window, and that window is what closes. The guarded pointer
    // lets the check after the payment opens tell a deleted dialog from one that is still there
    // with its result set.
    QPointer<Shared::Dialogue> dialogueFeuille = qobject_cast<Shared::Dialogue *>(feuille->window());
    ASSERT_TRUE(dialogueFeuille);
    QTest::mouseClick(feuille->pied()->boutonEncaisser(), Qt::LeftButton);
    PaiementDialog *paiement = nullptr;
    waitUntil([&] { return (paiement = fenetre.findChild<PaiementDialog *>()) != nullptr; });
    ASSERT_NE(paiement, nullptr);
    // The sheet was closing already when the payment opened.
    EXPECT_TRUE(dialogueFeuille.isNull() || dialogueFeuille->resultat().has_value());
    fermerDialogues();
}

TEST_F(PanierPaneTest, TheCartColumnShowsTheEmptyStateAndTheCards)
{
    fenetre.resize(800, 800);
    auto *pane = new PanierPane(*container, [] {}, &fenetre);
    // The column takes the right 360 pixels of the 800 pixel window, as 440 + 360 = 800.
    pane->setGeometry(440, 0, 360, 800);
    pane->show();
    tourner();
    EXPECT_TRUE(pane->videAffiche());
    EXPECT_FALSE(pane->boutonVider()->isVisibleTo(pane));
    PanierItem huile = ligneDe("huile", "Huile Dinor 1 L", 1500, 2);
    huile.remise = 10;
    PanierItem tel = ligneDe("tel", "Téléphone Itel A70", 65000);
    tel.numeroSerie = u"356789104455"_s;
    PanierItem savon = ligneDe("savon", "Savon", 300, 3), javel = ligneDe("javel", "Javel", 500);
    savon.lotId = javel.lotId = u"L"_s;
    savon.lotNom = javel.lotNom = u"Ménage"_s;
    savon.lotPrixTotal = javel.lotPrixTotal = 1200;
    panier({huile, tel, savon, javel});
    container->read(remiseGlobaleProvider.notifier()).set(12.5);
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(pane->videAffiche());
    EXPECT_TRUE(pane->boutonVider()->isVisibleTo(pane));
    // The discount was set through the provider, not typed, so this shows that the field follows
    // the shared state and writes a decimal comma.
    EXPECT_EQ(pane->pied()->champRemise()->text(), u"12,5"_s);
    // Stops the test here if there is no card, since the next line dereferences it.
    ASSERT_NE(pane->liste()->carte(0), nullptr);
    EXPECT_TRUE(pane->liste()->carte(0)->tactile());
    capture(*pane, u"caisse_colonne_panier"_s);
}

TEST_F(PanierPaneTest, TheLineEditDialog)
{
    PanierItem l = ligneDe("a", "Savon", 1000, 1);
    l.prixAchat = 950;
    // A discount of 7.5 is shown rounded as 8 % and matches none of the preset chips, so none may
    // be checked.
    l.remise = 7.5;
    // No product identifier: this is a free line, although it has a purchase price of 950 like the
    // first one.
    PanierItem libre{.nom = u"Divers"_s, .prixUnitaire = 1000, .prixAchat = 950};
    PanierItem serie = ligneDe("t", "Téléphone", 50000);
    serie.numeroSerie = u"3567"_s;
    panier({l, libre, serie});

    auto *d = editer(0);
    EXPECT_FALSE(d->boutonMoins()->isEnabled());
    EXPECT_EQ(d->texteRemiseActuelle(), u"Remise actuelle : 8 %"_s);
    for (auto *puce : d->puces())
        EXPECT_FALSE(puce->isChecked());
    d->choisirRemise(10);
    QTest::mouseClick(d->boutonPlus(), Qt::LeftButton);
    QTest::mouseClick(d->boutonPlus(), Qt::LeftButton);
    EXPECT_TRUE(d->boutonMoins()->isEnabled());
    // 1 000 less 10 % is 900 net, and two presses on plus bring the quantity to 3, so the line is
    // worth 2 700. As 900 is under the purchase price of 950, the loss warning must show.
    EXPECT_DOUBLE_EQ(d->prixNet(), 900);
    EXPECT_DOUBLE_EQ(d->totalLigne(), 2700);
    EXPECT_EQ(d->texteResume(), u"3 × 900\u00A0F"_s);
    EXPECT_TRUE(d->vendAPerte());
    EXPECT_TRUE(d->avertissementPerte()->isVisibleTo(d));
    // At 1 200 the net price becomes 1 080, above 950, so the loss warning has to clear without
    // the dialog being reopened.
    d->champPrix()->setText(u"1200"_s);
    tourner();
    EXPECT_FALSE(d->vendAPerte());
    capture(*d->window(), u"caisse_ligne_edit"_s);
    d->appliquer();
    tourner();
    EXPECT_EQ(lignes().at(0).quantite, 3);
    EXPECT_DOUBLE_EQ(lignes().at(0).prixUnitaire, 1200);
    EXPECT_DOUBLE_EQ(lignes().at(0).remise, 10);
    fermerDialogues();

    d = editer(1);
    // 1 000 less 15 % is 850, which would be a loss at 950 if this line belonged to a product.
    d->choisirRemise(15);
    EXPECT_FALSE(d->vendAPerte()); // a free amount has no purchase price to fall under
    d->champPrix()->clear();
    // An emptied price field falls back to the line's own price instead of reading as 0.
    EXPECT_DOUBLE_EQ(d->prix(), 1000);
    fermerDialogues();

    // A serial number stands for a single unit, so the quantity block is hidden and the number is
    // shown.
    d = editer(2);
    EXPECT_FALSE(d->blocQuantite()->isVisibleTo(d));
    EXPECT_EQ(d->texteSerie(), u"N° 3567"_s);
    d->retirer();
    tourner();
    EXPECT_EQ(lignes().size(), 2);
}

TEST_F(PanierPaneTest, ClearingTheSaleWithUndo)
{
    // An empty cart: nothing, not even a toast, whatever else is set.
    const auto awa = clientLocal(u"awa"_s, u"Awa"_s);
    choisirClient(awa);
    viderLaCaisse(&fenetre, *container);
    EXPECT_EQ(Shared::AppSnackbar::courant(), nullptr);
    EXPECT_TRUE(container->read(clientSelectionneProvider).has_value());

    choisirTarif(*container, Tarif::grossiste);
    container->read(avoirEchangeProvider.notifier()).set(AvoirEchange{.montant = 2000, .venteNumero = u"12"_s});
    panier({ligneDe("a", "A", 1000, 2), ligneDe("b", "B", 500)});
    container->read(remiseGlobaleProvider.notifier()).set(10);
    container->read(devisEnCaisseProvider.notifier()).set(Kovalu::Caisse::DevisEnCaisse{.id = u"dv1"_s});
    // Clearing resets the lines, the global discount, the quote and the customer, but leaves the
    // tier and the exchange credit alone.
    viderLaCaisse(&fenetre, *container);
    EXPECT_TRUE(lignes().isEmpty());
    EXPECT_DOUBLE_EQ(container->read(remiseGlobaleProvider), 0);
    EXPECT_FALSE(container->read(devisEnCaisseProvider).has_value());
    EXPECT_FALSE(container->read(clientSelectionneProvider).has_value());
    EXPECT_EQ(container->read(tarifProvider), Tarif::grossiste);
    EXPECT_TRUE(container->read(avoirEchangeProvider).has_value());
    EXPECT_EQ(toast(), u"Panier vidé"_s);
    EXPECT_EQ(Shared::AppSnackbar::courant()->findChild<QPushButton *>()->text(), u"Annuler"_s);
    // Undo must restore the four cleared values together; the lines without their discount or
    // customer would be a different sale.
    Shared::AppSnackbar::courant()->findChild<QPushButton *>()->click();
    EXPECT_EQ(lignes().size(), 2);
    EXPECT_DOUBLE_EQ(container->read(remiseGlobaleProvider), 10);
    EXPECT_EQ(container->read(devisEnCaisseProvider)->id, u"dv1"_s);
    EXPECT_EQ(container->read(clientSelectionneProvider)->id, u"awa"_s);

    viderLaCaisse(&fenetre, *container);
    auto *annuler = Shared::AppSnackbar::courant()->findChild<QPushButton *>();
    // A new line is added before undo is pressed. Undo then has to give way: restoring the old
    // cart would wipe out the line just entered, so only "Sac" remains.
    notifier().addLibre(u"Sac"_s, 100);
    annuler->click();
    ASSERT_EQ(lignes().size(), 1);
    EXPECT_EQ(lignes().at(0).nom, u"Sac"_s);
}

TEST_F(PanierPaneTest, ThePendingSalesChip)
{
    EXPECT_EQ(VentesAEnvoyer::texte(1), u"1 vente gardée"_s);
    EXPECT_EQ(VentesAEnvoyer::texte(2), u"2 ventes gardées"_s);
    auto *puce = new VentesAEnvoyer(*container, &fenetre);
    puce->show();
    // Waits for the first count to load, so that the hidden chip proves there is nothing pending
    // and not merely that the answer is still missing.
    waitUntil([&] { return container->read(Sync::ventesEnAttenteProvider).hasValue(); });
    tourner();
    EXPECT_FALSE(puce->isVisible());

    ouvrirSession();
    // Offline: the sale stays waiting.
    reseau->emettre({Platform::TypeConnexion::aucune});
    panier({PanierItem{.nom = u"Libre"_s, .prixUnitaire = 500}});
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    waitUntil([&] { return puce->isVisible(); });
    EXPECT_TRUE(puce->text().endsWith(u"1 vente gardée"_s));

    reseau->emettre({Platform::TypeConnexion::wifi});
    // Removes any toast left by the sale, so the one read after the send belongs to the send.
    Shared::AppSnackbar::masquer();
    QTest::mouseClick(puce, Qt::LeftButton);
    // The sending state must be set as soon as the click is handled, before any of the
    // asynchronous work has finished.
    EXPECT_TRUE(puce->envoiEnCours());
    waitUntil([&] { return !puce->envoiEnCours(); }, 10s);
    EXPECT_EQ(toast(), u"1 élément envoyé."_s);
    // The chip hides once the pending count has been refreshed, which can come after the end of
    // the send, hence the second wait.
    waitUntil([&] { return !puce->isVisible(); }, 10s);
    EXPECT_FALSE(puce->isVisible());
}

TEST_F(PanierPaneTest, APendingSalesSendThatFailsSaysTheSalesAreKept)
{
    ouvrirSession();
    reseau->emettre({Platform::TypeConnexion::aucune});
    panier({PanierItem{.nom = u"Libre"_s, .prixUnitaire = 500}});
    ASSERT_TRUE(vendre(u"ESPECES"_s));
    auto *puce = new VentesAEnvoyer(*container, &fenetre);
    puce->show();
    // The chip must have read its count before the database closes, otherwise it would never
    // appear and could not be clicked.
    waitUntil([&] { return puce->isVisible(); });
    reseau->emettre({Platform::TypeConnexion::wifi});
    db()->close(); // nothing can be read any more: the send fails outright
    QTest::mouseClick(puce, Qt::LeftButton);
    waitUntil([&] { return !puce->envoiEnCours(); }, 10s);
    // The connection is back to wifi here, so the failure comes from the closed database; the
    // toast must still tell the seller that the sales are kept.
    EXPECT_EQ(toast(), u"Pas d'internet. Vos ventes sont gardées et partiront toutes seules."_s);
}

} // namespace
