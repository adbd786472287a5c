// The bill sheet over a real database: the rows of a bill, a table split in equal shares paid one
// after the other until the sale is recorded, a cash share that keeps no operator, a by-item share,
// and the hand-over and finishing buttons.
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "data/local/restaurant_operations.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/widgets/addition.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/champs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Remote::PaiementPartiel;
using Restaurant::CommandeAvecLignes;

// Expected amounts are compared exactly, so they need the no-break space that the labels hold; a
// plain space in its place would make the comparison fail.
const QString nbsp(QChar(0x00A0));

// Lets a test write an amount with plain spaces: f("2 900") swaps the inner space for `nbsp`, then
// adds another and the currency, giving the text the pay button ends with.
QString f(const QString &chiffres)
{
    return QString(chiffres).replace(u' ', nbsp) + nbsp + u"FCFA"_s;
}

// Puts orders straight into the database, opens the bill sheet over `hote` and drives it by clicks
// on named widgets. Results are read back from the database or from the visible texts.
class AdditionTest : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    QWidget hote;
    // The running sheet: not ready while it is open, and true once the order is settled. It is
    // empty until `ouvrir`, and being declared after `hote` it is destroyed before it.
    std::optional<QCoro::Task<bool>> feuille;

    AdditionTest()
    {
        // This tracker is reached without going through the fixture's container, so it is emptied
        // here and again at the end to keep one test's entries from reaching the next.
        Restaurant::suiviEnvois().vider();
        hote.resize(420, 860);
        hote.show();
    }
    ~AdditionTest() override
    {
        // Runs before the members are destroyed, so the dialogs close while both `hote` and the
        // pending task still exist.
        fermerLesDialogues();
        Restaurant::suiviEnvois().vider();
    }

    std::shared_ptr<Restaurant::ActionsRestaurant> actions()
    {
        return container->read(Restaurant::actionsRestaurantProvider);
    }
    // Reads the order afresh on each call, so a check sees what was stored and not what the sheet
    // displays. The order must exist: the result is used without a test.
    CommandeAvecLignes commande(const QString &id)
    {
        auto lue = await(db()->lire([id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); }));
        return CommandeAvecLignes(lue->commande, lue->lignes);
    }
    // Opens an order on table t1, then writes the fields set in `c` over it. A test can thus start
    // with a discount, a tip or payments already there, without going through the sheet.
    QString table(Local::LocalCommandesTableCompanion c = {})
    {
        const QString id = *await(actions()->ouvrir(u"t1"_s));
        await(db()->modifierCommande(id, c));
        return id;
    }
    // `prix` is the price of one unit: 2000 with a quantity of 3 brings 6 000 to the bill. The
    // returned id is what `payes` needs to find the line again.
    QString ligne(const QString &commandeId, const QString &nom, double prix, qint64 quantite = 1, bool offert = false,
                  const QString &motif = {})
    {
        const QString id = uuids->next();
        auto l = Local::LocalLignesCommandeCompanion::insert(id, commandeId, nom, prix, horloge.now());
        l.quantite = quantite;
        l.offert = offert;
        l.motif = motif;
        await(db()->ajouterLigne(l));
        return id;
    }
    // Units of a line already paid; -1 means the line was not found, which keeps it apart from a
    // line with 0 paid.
    qint64 payes(const QString &commandeId, const QString &ligneId)
    {
        const CommandeAvecLignes lue = commande(commandeId);
        for (const auto &l : lue.lignes())
            if (l.id == ligneId)
                return l.quantitePayee;
        return -1;
    }
    // Keeps the task so that a test can later see whether the sheet has ended. The assertion
    // leaves this helper alone, not the calling test, when the title fails to appear.
    void ouvrir(const QString &id)
    {
        feuille.emplace(Restaurant::ouvrirAddition(*container, &hote, id, u"Table 1"_s));
        ASSERT_TRUE(waitUntil([] { return visible(u"titreAddition"_s) != nullptr; }));
    }
    static Shared::AppButton *bouton(const QString &nom) { return visible<Shared::AppButton>(nom); }
    // Gives an empty text when the widget is not on screen, so it can be polled in `waitUntil`
    // while the sheet rebuilds. `label` selects a QLabel instead of a button.
    static QString texteDe(const QString &nom, bool label = false)
    {
        if (label) {
            auto *l = visible<QLabel>(nom);
            return l ? l->text() : QString();
        }
        auto *b = bouton(nom);
        return b ? b->text() : QString();
    }
    // One string per displayed row, its label texts joined by " | ". The amounts do not appear in
    // it; `RowsInHalfFrancsAddUp` reads those from their own widgets.
    static QStringList lignesAffichees()
    {
        QStringList lignes;
        auto *addition = visible(u"addition"_s);
        // Visibility is asked relative to the sheet, so a row hidden inside it is left out of the
        // list.
        for (auto *rangee : addition->findChildren<QWidget *>(u"ligneAddition"_s))
            if (rangee->isVisibleTo(addition)) {
                QStringList textes;
                for (auto *label : rangee->findChildren<QLabel *>())
                    textes << label->text();
                lignes << textes.join(u" | "_s);
            }
        return lignes;
    }
    // `index` counts from 0, and `segments` must be the selector's real number of choices, or the
    // click lands on a neighbour.
    static void choisirSegment(const QString &nom, int index, int segments)
    {
        auto *selecteur = visible<Shared::SelecteurPilule>(nom);
        ASSERT_NE(selecteur, nullptr) << nom.toStdString();
        // Takes off 3 pixels on each side, then aims at the middle of the column: at a width of
        // 406 with 4 segments a column is 100 wide, and index 2 is clicked at x = 253.
        const qreal colonne = (selecteur->width() - 6.0) / segments;
        QTest::mouseClick(selecteur, Qt::LeftButton, {}, QPoint(int(3 + colonne * (index + 0.5)), selecteur->height() / 2));
    }
    // Pays the share shown, through the payment-mode sheet.
    void payer(const std::function<void()> &dansLaFeuille = {})
    {
        // Looks the button up at each poll and again for the click, since it can be absent or
        // disabled while an earlier payment is being handled.
        ASSERT_TRUE(waitUntil([] { return bouton(u"boutonPayer"_s) && bouton(u"boutonPayer"_s)->isEnabled(); }));
        bouton(u"boutonPayer"_s)->click();
        ASSERT_TRUE(waitUntil([] { return bouton(u"validerPaiement"_s) != nullptr; }));
        // Runs with the payment sheet open and before it is confirmed, the moment to pick a mode
        // or an operator. Without a callback the sheet's initial mode is kept.
        if (dansLaFeuille)
            dansLaFeuille();
        // Returns right after the click, without waiting for the payment to be stored; callers
        // wait on the database or on the toast.
        bouton(u"validerPaiement"_s)->click();
    }
};

TEST_F(AdditionTest, TheBillShowsItsRowsAndTheButtonsOfItsState)
{
    Local::LocalCommandesTableCompanion c;
    c.remiseType = std::optional<QString>(u"POURCENT"_s);
    c.remiseValeur = 10;
    c.remiseMotif = u"Client fidèle"_s;
    c.pourboire = 500;
    // The first payment has no mode and is expected as cash; the second has an operator the sheet
    // does not name, so its row says just "Par téléphone".
    c.paiementsJson = PaiementPartiel::ecrire(
        {{.id = u"p1"_s, .montant = 1000, .libelle = u"Le reste"_s},
         {.id = u"p2"_s, .montant = 2000, .mode = u"MOBILE_MONEY"_s, .operateur = u"INCONNU"_s, .libelle = u"Une part sur 2"_s}});
    const QString id = table(c);
    // Only this line counts in the total, 3 × 2 000 = 6 000. The two offered ones below share a
    // single row, with a reason in brackets for the one that has it.
    ligne(id, u"Poulet"_s, 2000, 3);
    ligne(id, u"Café"_s, 500, 1, true, u"Anniversaire"_s);
    ligne(id, u"Eau"_s, 300, 1, true);
    ouvrir(id);

    EXPECT_EQ(lignesAffichees(), (QStringList{u"Plats et boissons"_s,
                                              u"2 offerts | Café (Anniversaire), Eau"_s,
                                              u"Remise | 10 % · Client fidèle"_s,
                                              u"Pourboire | Pour le serveur, hors chiffre d’affaires"_s,
                                              u"À payer"_s,
                                              u"Payé · Espèces | Le reste"_s,
                                              u"Payé · Par téléphone | Une part sur 2"_s,
                                              u"Reste"_s}));
    // 6 000 less 10 % and the 500 tip, 3 000 paid.
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer le reste · "_s + f(u"2 900"_s));
    // The tick tells that a discount, or a tip on the next button, is already set on the order.
    EXPECT_EQ(texteDe(u"boutonRemise"_s), u"Remise ✓"_s);
    EXPECT_EQ(texteDe(u"boutonPourboire"_s), u"Pourboire ✓"_s);
    EXPECT_EQ(bouton(u"boutonCaisse"_s), nullptr) << "payments exist";
    capture(*visible(u"addition"_s)->window(), u"addition_tout"_s);
}

// Prices, a tip and shares in half francs: the bill's rows show whole francs that lead from the
// dishes to what is to pay and from it to what is left, as the pay button says it.
TEST_F(AdditionTest, RowsInHalfFrancsAddUp)
{
    Local::LocalCommandesTableCompanion c;
    c.remiseType = std::optional<QString>(u"POURCENT"_s);
    c.remiseValeur = 10;
    c.remiseMotif = u"Client fidèle"_s;
    c.pourboire = 250.5;
    c.paiementsJson = PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 500.5, .libelle = u"Une part sur 3"_s},
                                               {.id = u"p2"_s, .montant = 500.5, .libelle = u"Une part sur 3"_s}});
    const QString id = table(c);
    ligne(id, u"Poulet"_s, 1250.5, 3);
    ligne(id, u"Eau"_s, 300);
    ouvrir(id);

    // Pairs each visible row's accessible name with the number its amount widget holds, so the
    // sums are checked on values and not on formatted text.
    std::vector<std::pair<QString, double>> rangees;
    auto *addition = visible(u"addition"_s);
    for (auto *rangee : addition->findChildren<QWidget *>(u"ligneAddition"_s))
        if (rangee->isVisibleTo(addition))
            rangees.emplace_back(rangee->accessibleName(), rangee->findChild<Shared::AmountText *>(u"montantLigne"_s)->montant());
    // Dishes, discount, tip, amount to pay, two payments and the rest. A wrong count stops the
    // test here, before `front` and `back` are used on the list.
    ASSERT_EQ(rangees.size(), 7u);
    // Running sum of the rows read from top to bottom. Discount and payments must carry negative
    // amounts for it to reach the totals, and a total row is compared with it without being added.
    double courant = 0;
    for (const auto &[libelle, montant] : rangees) {
        EXPECT_EQ(montant, std::round(montant)) << libelle.toStdString() << " shows whole francs";
        if (libelle == u"À payer"_s || libelle == u"Reste"_s)
            EXPECT_EQ(montant, courant) << libelle.toStdString() << ": the rows above add up to it";
        else
            courant += montant;
    }
    // 3 × 1 250.5 + 300 is 4 051.5, shown as 4 052.
    EXPECT_EQ(rangees.front(), std::make_pair(u"Plats et boissons"_s, 4052.0));
    // 4 051.5 less 10 % is 3 646.35; with the tip 3 896.85; less the two payments, 1 001 together,
    // 2 895.85, shown as 2 896. Two equal payments of 500.5 therefore cannot both show the same
    // whole number.
    EXPECT_EQ(rangees.back(), std::make_pair(u"Reste"_s, 2896.0));
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer le reste · "_s + f(u"2 896"_s));
}

// Texts of `racine` shown over one another: each pair of visible labels whose boxes cross.
QStringList chevauchements(QWidget *racine)
{
    QList<QPair<QString, QRect>> boites;
    // Hidden labels, empty ones and those that carry a picture are left out. Each box is moved
    // into the coordinates of `racine`, which must be an ancestor of the labels, so that boxes
    // from different parents can be compared.
    for (auto *l : racine->findChildren<QLabel *>())
        if (l->isVisibleTo(racine) && !l->text().isEmpty() && l->pixmap().isNull())
            boites.append({l->text(), QRect(l->mapTo(racine, QPoint(0, 0)), l->size())});
    QStringList paires;
    // Starting at i + 1 reports a pair once and does not compare a label with itself. Boxes that
    // merely touch share no pixel and do not count as crossing.
    for (qsizetype i = 0; i < boites.size(); ++i)
        for (qsizetype j = i + 1; j < boites.size(); ++j)
            if (boites[i].second.intersects(boites[j].second))
                paires << boites[i].first + u" / "_s + boites[j].first;
    return paires;
}

// After a first share is paid, the bill and its payment sheet stand without a text over another,
// the chosen mode highlighted, at a narrow and a desktop width.
class AdditionApresUnePart : public AdditionTest, public ::testing::WithParamInterface<int> {};

TEST_P(AdditionApresUnePart, RienNeSeChevaucheEtLeModeChoisiSeVoit)
{
    const int largeur = GetParam();
    // The till has to be open, or the share paid below would be refused and no payment would
    // appear.
    ouvrirSession();
    const QString id = table();
    ligne(id, u"Poulet"_s, 10000);
    // Sized before the sheet opens, so that its first layout is already made for the width under
    // test.
    hote.resize(largeur, 720); // the demo's window
    ouvrir(id);
    // Positions are measured next, so the pending layout work has to be over first.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(chevauchements(visible(u"addition"_s)), QStringList()) << "the bill as it opens";
    choisirSegment(u"selecteurPartage"_s, 2, 4);
    ASSERT_TRUE(waitUntil([] { return visible(u"personnesPlus"_s) != nullptr; }));
    payer();
    ASSERT_TRUE(waitUntil([&] { return commande(id).paiements().size() == 1; }));
    // The payment reaches the database before the sheet has caught up with it; the button being
    // enabled again is the sign that the next share can be paid.
    ASSERT_TRUE(waitUntil([] { return bouton(u"boutonPayer"_s) && bouton(u"boutonPayer"_s)->isEnabled(); }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(chevauchements(visible(u"addition"_s)), QStringList());
    capture(*visible(u"addition"_s)->window(), u"addition_apres_une_part_"_s + QString::number(largeur));

    bouton(u"boutonPayer"_s)->click();
    ASSERT_TRUE(waitUntil([] { return bouton(u"validerPaiement"_s) != nullptr; }));
    // Two people share 10 000, so 5 000 is left; receiving 10 000 brings up the change label that
    // is measured below.
    QTest::keyClicks(visible<QLineEdit>(u"montantRecu"_s), u"10000"_s);
    ASSERT_TRUE(waitUntilIdle());
    auto *feuilleMode = visible(u"feuilleModePaiement"_s);
    EXPECT_EQ(chevauchements(feuilleMode), QStringList());
    auto *rendu = visible<QLabel>(u"aRendre"_s);
    ASSERT_TRUE(rendu);
    auto *recu = visible<QLineEdit>(u"montantRecu"_s);
    // Compares the label's top with the field's bottom edge, both in the coordinates of the
    // payment sheet, because the two may have different parents.
    EXPECT_GE(rendu->mapTo(feuilleMode, QPoint(0, 0)).y(), recu->mapTo(feuilleMode, QPoint(0, recu->height())).y())
        << "\"À rendre\" under the field, not on its border";
    capture(*feuilleMode->window(), u"addition_mode_especes_"_s + QString::number(largeur));
    choisirSegment(u"selecteurMode"_s, 1, 2);
    ASSERT_TRUE(waitUntil([] { return visible(u"operateur_WAVE"_s) != nullptr; }));
    visible<QToolButton>(u"operateur_WAVE"_s)->click();
    ASSERT_TRUE(waitUntilIdle());
    // Choosing an operator must leave the mode selector on the phone segment, index 1.
    EXPECT_EQ(visible<Shared::SelecteurPilule>(u"selecteurMode"_s)->indexSelectionne(), 1) << "\"Par téléphone\" highlighted";
    EXPECT_TRUE(visible<QToolButton>(u"operateur_WAVE"_s)->isChecked());
    capture(*feuilleMode->window(), u"addition_mode_telephone_"_s + QString::number(largeur));
}

// Widths of `hote` in pixels, one run for each. The captures carry the width in their name, so the
// runs keep separate pictures.
INSTANTIATE_TEST_SUITE_P(Largeurs, AdditionApresUnePart, ::testing::Values(420, 1280));

TEST_F(AdditionTest, EqualSharesArePaidUntilTheSaleIsRecorded)
{
    ouvrirSession();
    const QString id = table();
    ligne(id, u"Poulet"_s, 10000);
    ouvrir(id);
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Encaisser "_s + f(u"10 000"_s));
    // No payment exists yet, so the order can still be handed over to the till; the bill with
    // payments in the first test lacks this button.
    EXPECT_NE(bouton(u"boutonCaisse"_s), nullptr);

    choisirSegment(u"selecteurPartage"_s, 2, 4);
    ASSERT_TRUE(waitUntil([] { return visible(u"personnesPlus"_s) != nullptr; }));
    EXPECT_FALSE(visible<QToolButton>(u"personnesMoins"_s)->isEnabled()) << "2 at least";
    visible<QToolButton>(u"personnesPlus"_s)->click();
    ASSERT_TRUE(waitUntil([] { return visible<QLabel>(u"personnes"_s) && visible<QLabel>(u"personnes"_s)->text() == u"3"_s; }));
    // A share is what is left divided by the people left, rounded up: 10 000 / 3 gives 3 334, then
    // 6 666 / 2 and 3 333 / 1 give 3 333 each, so the three add up to 10 000.
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer cette part · "_s + f(u"3 334"_s));
    capture(*visible(u"addition"_s)->window(), u"addition_parts"_s);

    // Phone touched, an operator chosen, then back to cash: the share is cash alone.
    payer([] {
        choisirSegment(u"selecteurMode"_s, 1, 2);
        visible<QToolButton>(u"operateur_WAVE"_s)->click();
        choisirSegment(u"selecteurMode"_s, 0, 2);
    });
    ASSERT_TRUE(waitUntil([&] { return commande(id).paiements().size() == 1; }));
    const auto premier = commande(id).paiements().first();
    EXPECT_EQ(premier.mode, u"ESPECES"_s);
    EXPECT_EQ(premier.operateur, std::nullopt);
    EXPECT_EQ(premier.montant, 3334);
    // The label keeps the number of people at the time of payment, while the counter on the sheet
    // then drops to those who still have to pay.
    EXPECT_EQ(premier.libelle, u"Une part sur 3"_s);
    ASSERT_TRUE(waitUntil([] { return texteDe(u"boutonPayer"_s) == u"Payer cette part · "_s + f(u"3 333"_s); }));
    EXPECT_TRUE(waitUntil([] { return texteDe(u"personnes"_s, true) == u"2"_s; }));

    payer([] {
        choisirSegment(u"selecteurMode"_s, 1, 2);
        visible<QToolButton>(u"operateur_ORANGE"_s)->click();
    });
    ASSERT_TRUE(waitUntil([&] { return commande(id).paiements().size() == 2; }));
    EXPECT_EQ(commande(id).paiements().at(1).operateur, u"ORANGE"_s);
    ASSERT_TRUE(waitUntil([] { return visible<QLabel>(u"personnes"_s) && visible<QLabel>(u"personnes"_s)->text() == u"1"_s; }));
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer cette part · "_s + f(u"3 333"_s));

    payer();
    // The third share leaves nothing to pay, so the sheet closes by itself, without the finishing
    // button.
    ASSERT_TRUE(waitUntil([&] { return feuille->isReady(); }));
    // Moving the task out uses it up: its result can be read once, and `feuille` must not be
    // awaited again afterwards.
    EXPECT_TRUE(await(std::move(*feuille))) << "settled: the order screen leaves the order";
    EXPECT_EQ(toast(), u"Table 1 : tout est payé"_s);
    EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s);
    // Three payments, but a single sale for the whole order.
    EXPECT_EQ(nombreVentes(), 1);
}

TEST_F(AdditionTest, ByItemShareAndFreeAmount)
{
    Local::LocalCommandesTableCompanion c;
    c.remiseType = std::optional<QString>(u"POURCENT"_s);
    c.remiseValeur = 10;
    c.remiseMotif = u"Client fidèle"_s;
    const QString id = table(c);
    // The bill is 3 × 1 500 + 500 = 5 000, or 4 500 after the discount. The id is kept to check
    // how many units of this line are paid.
    const QString poulet = ligne(id, u"Poulet"_s, 1500, 3);
    ligne(id, u"Bissap"_s, 500, 1);
    ouvrir(id);

    // Adds two units one tap at a time, waiting for the count to show each before the next tap.
    // The button found is that of the Poulet line, as the stored label "2 Poulet" confirms.
    const auto deuxPoulets = [] {
        for (const QString attendu : {u"1"_s, u"2"_s}) {
            ASSERT_TRUE(waitUntil([] { return visible(u"unDePlus"_s) != nullptr; }));
            visible<QToolButton>(u"unDePlus"_s)->click();
            ASSERT_TRUE(waitUntil([&] { return texteDe(u"quantiteChoisie"_s, true) == attendu; }));
        }
    };
    choisirSegment(u"selecteurPartage"_s, 1, 4);
    deuxPoulets();
    // The share bears its part of the discount: 2 × 1 500 less 10 %.
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer cette part · "_s + f(u"2 700"_s));
    capture(*visible(u"addition"_s)->window(), u"addition_article"_s);

    // With the till closed nothing is recorded, and the choice is emptied all the same.
    payer();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s);
    EXPECT_TRUE(waitUntil([] { return texteDe(u"quantiteChoisie"_s, true) == u"0"_s; }));
    // Read after the toast and the reset count, when the refused attempt is over; an earlier look
    // could find the list empty too soon.
    EXPECT_TRUE(commande(id).paiements().isEmpty());

    ouvrirSession();
    // The refusal emptied the choice, so the same two units have to be picked again.
    deuxPoulets();
    payer();
    ASSERT_TRUE(waitUntil([&] { return commande(id).paiements().size() == 1; }));
    EXPECT_EQ(commande(id).paiements().first().libelle, u"2 Poulet"_s);
    EXPECT_EQ(payes(id, poulet), 2);

    EXPECT_TRUE(waitUntil([] { return texteDe(u"quantiteChoisie"_s, true) == u"0"_s; })) << "the choice is emptied after a payment";

    // A free amount above what is left is held to it.
    choisirSegment(u"selecteurPartage"_s, 3, 4);
    ASSERT_TRUE(waitUntil([] { return visible(u"montantDonne"_s) != nullptr && bouton(u"boutonPayer"_s) != nullptr; }));
    EXPECT_FALSE(bouton(u"boutonPayer"_s)->isEnabled()) << "an empty amount pays nothing";
    QTest::keyClicks(visible<QLineEdit>(u"montantDonne"_s), u"99000"_s);
    // 5 000 less 10 %, 2 700 paid.
    EXPECT_EQ(texteDe(u"boutonPayer"_s), u"Payer cette part · "_s + f(u"1 800"_s));
    capture(*visible(u"addition"_s)->window(), u"addition_montant"_s);
}

TEST_F(AdditionTest, AFinishRefusedWithTheTillClosedKeepsTheSheetOpen)
{
    Local::LocalCommandesTableCompanion c;
    // Pays the 4 000 in full while the order is still open, the state in which finishing replaces
    // paying.
    c.paiementsJson = PaiementPartiel::ecrire({{.id = u"p1"_s, .montant = 4000}});
    const QString id = table(c);
    ligne(id, u"Poulet"_s, 4000);
    ouvrir(id);
    ASSERT_NE(bouton(u"boutonTerminer"_s), nullptr);
    EXPECT_EQ(bouton(u"boutonPayer"_s), nullptr);
    bouton(u"boutonTerminer"_s)->click();
    ASSERT_TRUE(waitUntil([] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Ouvrez la caisse (Ma caisse) pour terminer l’encaissement."_s);
    // The refusal must not end the task, or the order screen would leave an order that is not
    // recorded.
    EXPECT_FALSE(feuille->isReady());

    ouvrirSession();
    // Same sheet, second try: it has to offer its button again once the till is open.
    ASSERT_TRUE(waitUntil([] { return bouton(u"boutonTerminer"_s) && bouton(u"boutonTerminer"_s)->isEnabled(); }));
    bouton(u"boutonTerminer"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return feuille->isReady(); }));
    EXPECT_TRUE(await(std::move(*feuille)));
    EXPECT_EQ(commande(id).commande().statut, u"PAYEE"_s);
}

TEST_F(AdditionTest, TheDiscountFieldShowsItsUnitBesideIt)
{
    const QString id = table();
    ligne(id, u"Poulet"_s, 4000);
    ouvrir(id);
    bouton(u"boutonRemise"_s)->click();
    ASSERT_TRUE(waitUntil([] { return visible(u"feuilleRemise"_s) != nullptr; }));
    auto *feuilleRemise = visible(u"feuilleRemise"_s);
    // Gathers the texts of the whole sheet, so the unit is shown to be absent from the field's
    // title, wherever that label sits.
    QStringList etiquettes;
    for (auto *label : feuilleRemise->findChildren<QLabel *>())
        etiquettes << label->text();
    EXPECT_TRUE(etiquettes.contains(u"Remise"_s));
    EXPECT_FALSE(etiquettes.contains(u"Remise (%)"_s));
    EXPECT_EQ(texteDe(u"suffixeRemise"_s, true), u"%"_s);
    QTest::keyClicks(visible<QLineEdit>(u"valeurRemise"_s), u"10"_s);
    capture(*feuilleRemise->window(), u"addition_remise"_s);
    // Moves from percent to an amount in francs; the suffix beside the field has to follow the
    // choice.
    choisirSegment(u"selecteurRemise"_s, 1, 2);
    EXPECT_TRUE(waitUntil([] { return texteDe(u"suffixeRemise"_s, true) == u"F"_s; }));
}

} // namespace
} // namespace Kovalu::Testing
