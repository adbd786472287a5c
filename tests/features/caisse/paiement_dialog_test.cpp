// The payment dialog on screen, over the application's providers and a real database: what the
// seller sees for each way of paying, what is recorded, and what the green page says.
#include "support/caisse_base_fixture.h"

#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/activite/activite.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

const QString nbsp = u"\u00A0"_s;
// Lets the expected amounts be typed with ordinary spaces. Each one becomes a non-breaking space,
// including the one before the currency, as in the text on screen.
QString f(const char *montant)
{
    return QString::fromUtf8(montant).replace(u' ', nbsp);
}

// Runs the payment dialog inside fenetre over the fixture's container and database. A test
// normally opens a cash session, fills the cart, calls ouvrir, drives the widgets by object name
// and ends with encaisser. The helpers read dialogue, so they need an open dialog; el and visible
// alone cope with its absence.
class Paiement : public CaisseBaseFixture {
protected:
    Paiement()
    {
        Models::BoutiqueModel boutique{.id = u"b1"_s, .nom = u"Chez Awa"_s};
        // Points are worth 10 francs here, so 50 points make a reward of 500 francs.
        boutique.fideliteMode = u"POINTS"_s;
        boutique.fidelitePointValeur = 10;
        // Must be set before the container is built, because overrides() reads it.
        _boutique = boutique;
        // Called in this constructor's body, overrides() resolves to the version of this class, so
        // the shop and the route recorder are in place from the start.
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The session state loads asynchronously, and the steps below start from a settled one.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
        activite(Metier::boutique);
        fenetre.resize(1100, 800);
        fenetre.show();
        produitLocal(u"riz"_s, 100);
    }
    ~Paiement() override
    {
        Shared::AppSnackbar::masquer();
        // Top-level widgets belong to the whole process, so a window left open would carry over
        // into the next test. fenetre is spared because it is a member and dies with the fixture.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != &fenetre && w->isVisible())
                w->close();
        }
    }

    // Adds to the base list instead of replacing it. Navigation is recorded in routes, so a test
    // can check where the seller is sent without any real page.
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        liste.push_back(Auth::boutiqueInfoProvider.overrideWithValue(_boutique));
        liste.push_back(navigationCaisseProvider.overrideWithValue([this](const QString &r) { routes << r; }));
        return liste;
    }

    // Changes the trade while keeping the same three functions on, so a difference between trades
    // comes from the trade itself.
    void activite(Metier metier)
    {
        container->read(Activite::activiteChargeeProvider.notifier())
            .set(ActiviteBoutique(true, metier, {Fonction::credits, Fonction::fidelite, Fonction::devis}));
    }

    // The dialog's coroutine is launched and not awaited, since it is still running while the test
    // drives the dialog. The result is null if no dialog appeared in time, which callers can
    // assert on.
    PaiementDialog *ouvrir()
    {
        Async::launch(ouvrirPaiement(&fenetre, *container));
        waitUntil([this] { return fenetre.findChild<PaiementDialog *>() != nullptr; });
        dialogue = fenetre.findChild<PaiementDialog *>();
        return dialogue;
    }
    // Gives null when the dialog is gone, the name is unknown or the widget has another type.
    template <typename W = QWidget>
    W *el(const QString &nom) const
    {
        return dialogue ? dialogue->findChild<W *>(nom) : nullptr;
    }
    bool visible(const QString &nom) const
    {
        // isVisibleTo ignores whether the dialog's own ancestors are shown, so the answer depends
        // on the dialog's layout alone.
        auto *w = el(nom);
        return w && w->isVisibleTo(dialogue);
    }
    void presser(const QString &mode) { el<QAbstractButton>(u"mode_"_s + mode)->click(); }
    // Sends real key presses after clearing, because QLineEdit::setText would not emit textEdited
    // and the field would not react as it does to a seller.
    void taper(const QString &champ, const QString &texte)
    {
        auto *c = el<QLineEdit>(champ);
        c->clear();
        QTest::keyClicks(c, texte);
    }
    Shared::AppButton *bouton() const { return el<Shared::AppButton>(u"confirmer"_s); }
    double affiche(const QString &nom) const { return el<Shared::AmountText>(nom)->montant(); }
    QString texte(const QString &nom) const { return el<QLabel>(nom)->text(); }

    // Presses confirm and follows what comes: the green page's text (none when it did not come),
    // then the receipt dialog, closed with "Nouvelle vente".
    std::optional<QString> encaisser(std::optional<VenteResume> *resume = nullptr)
    {
        // Follows the dialog on its own, so the wait can tell that it has closed.
        QPointer<PaiementDialog> p(dialogue);
        bouton()->click();
        VenteEncaissee *page = nullptr;
        waitUntil([&] {
            page = fenetre.findChild<VenteEncaissee *>();
            // Success ends the wait with the green page. A failure is recognised by three things
            // together: the dialog is gone, the loading flag is down and a message is showing.
            // Testing fewer could stop the wait while the sale is still being recorded.
            return page != nullptr || (!p && !container->read(caisseLoadingProvider) && Shared::AppSnackbar::courant());
        });
        if (!page)
            return std::nullopt;
        // Copied now, because the page is destroyed once its time is up.
        const QString texteVu = page->texte();
        QPointer<VenteEncaissee> suivie(page);
        // The page's duration runs on the test clock, so advancing it avoids a real wait.
        horloge.advance(VenteEncaissee::kDuree);
        waitUntil([&] { return !suivie; });
        TicketDialog *ticket = nullptr;
        waitUntil([&] { return (ticket = fenetre.findChild<TicketDialog *>()) != nullptr; });
        if (ticket) {
            // Taken before the click below, which closes the receipt and destroys it.
            if (resume)
                *resume = ticket->vente();
            for (auto *b : ticket->findChildren<QAbstractButton *>()) {
                // The button is found by its label, so a change of wording leaves the receipt open
                // and the wait below runs out.
                if (b->text() == u"Nouvelle vente"_s) {
                    b->click();
                    break;
                }
            }
            waitUntil([this] { return fenetre.findChild<TicketDialog *>() == nullptr; });
        }
        return texteVu;
    }

    std::optional<Models::BoutiqueModel> _boutique;
    QWidget fenetre;
    // Becomes null when the dialog is destroyed; tests wait on that before opening another.
    QPointer<PaiementDialog> dialogue;
    QStringList routes;
};

TEST_F(Paiement, EachWayOfPayingShowsAndRecordsItsAmounts)
{
    // One sale from the cart to the stored record. An empty string means the field is not touched,
    // and avoir at 0 means no exchange credit. For a row that cannot be confirmed, the recorded
    // part is left blank and not read.
    struct Cas {
        const char *nom;
        double prix;                 // the cart: one line
        QStringList modes;           // pressed after opening (cash is on at first)
        QString especes, telephone, acompte;
        double avoir;
        bool cadeau, client;
        // seen
        double du;
        std::optional<QString> manque; // "Il manque …"
        double monnaie;
        bool confirmable;
        QString libelle;
        // recorded (when confirmable)
        QString mode;
        std::optional<double> partEspeces;
        double acompteStocke;
        double total;
        QString page;
    };
    // Cash is on at first, so pressing MOBILE_MONEY gives a mixed payment, and pressing ESPECES
    // after it leaves the phone alone; 9000 by phone for 7000 then gives no change. With a credit
    // of 3000 on 2000, nothing is due and 1000 is handed back, yet the stored total stays 2000.
    // The reward row takes 50 × 10 = 500 off 10000.
    const std::vector<Cas> cas = {
        {"rien tapé", 7350, {}, u""_s, u""_s, u""_s, 0, false, false, 7350, std::nullopt, 0, true,
         u"Encaisser "_s + f("7 350 F"), u"ESPECES"_s, std::nullopt, 0, 7350, f("7 350 FCFA") + u" encaissés"_s},
        {"monnaie", 7350, {}, u"10000"_s, u""_s, u""_s, 0, false, false, 7350, std::nullopt, 2650, true,
         u"Encaisser "_s + f("7 350 F"), u"ESPECES"_s, std::nullopt, 0, 7350, f("7 350 FCFA") + u" encaissés"_s},
        {"il manque", 7350, {}, u"5000"_s, u""_s, u""_s, 0, false, false, 7350, u"Il manque "_s + f("2 350 FCFA"), 0, false,
         u"Encaisser "_s + f("7 350 F"), {}, {}, 0, 0, {}},
        {"mixte vide", 7000, {u"MOBILE_MONEY"_s}, u""_s, u""_s, u""_s, 0, false, false, 7000, u"Il manque "_s + f("7 000 FCFA"),
         0, false, u"Encaisser "_s + f("7 000 F"), {}, {}, 0, 0, {}},
        {"mixte juste", 7000, {u"MOBILE_MONEY"_s}, u"3000"_s, u"4000"_s, u""_s, 0, false, false, 7000, std::nullopt, 0, true,
         u"Encaisser "_s + f("7 000 F"), u"MIXTE"_s, 3000, 0, 7000, f("7 000 FCFA") + u" encaissés"_s},
        {"mixte rendu", 7000, {u"MOBILE_MONEY"_s}, u"10000"_s, u"2000"_s, u""_s, 0, false, false, 7000, std::nullopt, 5000, true,
         u"Encaisser "_s + f("7 000 F"), u"MIXTE"_s, 5000, 0, 7000, f("7 000 FCFA") + u" encaissés"_s},
        {"téléphone en trop", 7000, {u"MOBILE_MONEY"_s, u"ESPECES"_s}, u""_s, u"9000"_s, u""_s, 0, false, false, 7000,
         std::nullopt, 0, true, u"Encaisser "_s + f("7 000 F"), u"MOBILE_MONEY"_s, std::nullopt, 0, 7000,
         f("7 000 FCFA") + u" encaissés"_s},
        {"bon d'échange", 2000, {}, u""_s, u""_s, u""_s, 3000, false, false, 0, std::nullopt, 1000, true,
         u"Encaisser "_s + f("0 F"), u"ESPECES"_s, std::nullopt, 0, 2000, u"Vente enregistrée"_s},
        {"crédit sans client", 5000, {u"CREDIT"_s}, u""_s, u""_s, u""_s, 0, false, false, 5000, std::nullopt, 0, false,
         u"Noter à crédit"_s, {}, {}, 0, 0, {}},
        {"crédit", 5000, {u"CREDIT"_s}, u""_s, u""_s, u""_s, 0, false, true, 5000, std::nullopt, 0, true, u"Noter à crédit"_s,
         u"CREDIT"_s, std::nullopt, 0, 5000, u"Vente à crédit notée"_s},
        {"crédit et acompte", 5000, {u"CREDIT"_s}, u""_s, u""_s, u"2000"_s, 0, false, true, 5000, std::nullopt, 0, true,
         u"Noter à crédit"_s, u"CREDIT"_s, std::nullopt, 2000, 5000, f("2 000 FCFA") + u" encaissés"_s},
        {"acompte trop grand", 5000, {u"CREDIT"_s}, u""_s, u""_s, u"5001"_s, 0, false, true, 5000, std::nullopt, 0, false,
         u"Noter à crédit"_s, {}, {}, 0, 0, {}},
        {"cadeau fidélité", 10000, {}, u""_s, u""_s, u""_s, 0, true, true, 9500, std::nullopt, 0, true,
         u"Encaisser "_s + f("9 500 F"), u"ESPECES"_s, std::nullopt, 0, 9500, f("9 500 FCFA") + u" encaissés"_s},
    };
    // One session serves all the rows, so each row has to reset the cart, the customer and the
    // exchange credit itself.
    ouvrirSession();
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        panier({simple("riz", c.prix)});
        // A new id per row gives a customer with a full 50 points, whatever earlier rows spent.
        const Local::LocalTier client = clientLocal(u"c%1"_s.arg(++n), u"Awa"_s, 0, 50);
        choisirClient(c.client ? std::optional(client) : std::nullopt);
        // Set to nothing explicitly when the row has none, or the previous row's credit would
        // still apply.
        container->read(avoirEchangeProvider.notifier())
            .set(c.avoir > 0 ? std::optional(AvoirEchange{.montant = c.avoir, .venteNumero = u"12"_s}) : std::nullopt);
        ASSERT_TRUE(ouvrir());
        // Modes are pressed before typing, so the fields that belong to them are there to receive
        // the amounts.
        for (const QString &m : c.modes)
            presser(m);
        if (!c.especes.isEmpty())
            taper(u"especes"_s, c.especes);
        if (!c.telephone.isEmpty())
            taper(u"telephone"_s, c.telephone);
        if (!c.acompte.isEmpty())
            taper(u"acompte"_s, c.acompte);
        if (c.cadeau) {
            ASSERT_TRUE(visible(u"cadeau"_s));
            el<QAbstractButton>(u"cadeau"_s)->click();
        }
        // Lets pending updates reach the widgets before they are read.
        QApplication::processEvents();

        EXPECT_EQ(dialogue->calcul().du, c.du);
        EXPECT_EQ(visible(u"manque"_s), c.manque.has_value());
        if (c.manque)
            EXPECT_EQ(texte(u"manque"_s), *c.manque);
        EXPECT_EQ(visible(u"monnaie"_s), c.monnaie > 0);
        EXPECT_DOUBLE_EQ(dialogue->calcul().monnaie, c.monnaie);
        if (c.monnaie > 0)
            EXPECT_DOUBLE_EQ(affiche(u"monnaie"_s), c.monnaie);
        EXPECT_EQ(bouton()->isEnabled(), c.confirmable);
        EXPECT_EQ(bouton()->text(), c.libelle);
        if (!c.confirmable) {
            el<QAbstractButton>(u"fermer"_s)->click();
            // Waits for the dialog to be destroyed, or the next ouvrir could find this one instead
            // of its own.
            waitUntil([this] { return !dialogue; });
            continue;
        }
        std::optional<VenteResume> resume;
        const std::optional<QString> page = encaisser(&resume);
        EXPECT_EQ(page, c.page);
        // Reads the sale back from the database, so the checks below bear on what was stored and
        // not on what the dialog computed. With no sale the id is empty, and the assertion that
        // follows stops the test.
        const auto vente = venteLocale(caisse().derniereVenteId().value_or(QString()));
        ASSERT_TRUE(vente);
        EXPECT_EQ(vente->modePaiement, c.mode);
        EXPECT_EQ(vente->montantEspeces, c.partEspeces);
        EXPECT_DOUBLE_EQ(vente->montantAcompte, c.acompteStocke);
        EXPECT_DOUBLE_EQ(vente->montantTotal, c.total);
        ASSERT_TRUE(resume);
        EXPECT_EQ(resume->venteId, caisse().derniereVenteId());
        EXPECT_DOUBLE_EQ(resume->monnaie, c.monnaie);
        // The receipt prints the sale as it was stored.
        EXPECT_DOUBLE_EQ(resume->total, vente->montantTotal);
        EXPECT_EQ(resume->modePaiement, vente->modePaiement);
        EXPECT_DOUBLE_EQ(resume->acompte, vente->montantAcompte);
    }
}

// Follows one dialog through a chain of presses, so each step starts from the state the previous
// one left.
TEST_F(Paiement, ModesToggleAndTheRestGoesOnCredit)
{
    ouvrirSession();
    panier({simple("riz", 7350)});
    ouvrir();
    using Modes = QSet<QString>;
    presser(u"ESPECES"_s);
    EXPECT_EQ(dialogue->modes(), Modes{u"ESPECES"_s}) << "the last mode stays on";
    presser(u"MOBILE_MONEY"_s);
    EXPECT_EQ(dialogue->modes(), (Modes{u"ESPECES"_s, u"MOBILE_MONEY"_s}));
    EXPECT_TRUE(visible(u"payeEnDeux"_s));
    EXPECT_TRUE(visible(u"operateur_WAVE"_s));
    // With two modes on, either can be switched off; the refusal above concerns the last one.
    presser(u"ESPECES"_s);
    EXPECT_EQ(dialogue->modes(), Modes{u"MOBILE_MONEY"_s});
    el<QAbstractButton>(u"operateur_ORANGE"_s)->click();
    EXPECT_EQ(dialogue->operateur(), u"ORANGE"_s);
    // A second press on the chosen operator clears it, so the operator stays optional.
    el<QAbstractButton>(u"operateur_ORANGE"_s)->click();
    EXPECT_EQ(dialogue->operateur(), std::nullopt);
    // Credit replaces the other modes and does not combine with them. Pressing it again leaves it
    // on, and pressing cash switches back.
    presser(u"CREDIT"_s);
    EXPECT_EQ(dialogue->modes(), Modes{u"CREDIT"_s});
    presser(u"CREDIT"_s);
    EXPECT_EQ(dialogue->modes(), Modes{u"CREDIT"_s});
    EXPECT_TRUE(visible(u"quiPaiera"_s));
    presser(u"ESPECES"_s);
    EXPECT_EQ(dialogue->modes(), Modes{u"ESPECES"_s});

    // 5 000 of 7 350: the rest on credit, the 5 000 as a cash deposit.
    taper(u"especes"_s, u"5000"_s);
    ASSERT_TRUE(visible(u"resteACredit"_s));
    el<QAbstractButton>(u"resteACredit"_s)->click();
    EXPECT_EQ(dialogue->modes(), Modes{u"CREDIT"_s});
    // The amount already typed as cash moves to the deposit field, so the seller does not enter it
    // twice.
    EXPECT_EQ(el<QLineEdit>(u"acompte"_s)->text(), u"5000"_s);
    EXPECT_EQ(dialogue->modeAcompte(), u"ESPECES"_s);
    EXPECT_TRUE(visible(u"quiPaiera"_s)) << "no customer yet";
    const Local::LocalTier client = clientLocal(u"awa"_s, u"Awa Koné"_s);
    choisirClient(client);
    QApplication::processEvents();
    EXPECT_TRUE(visible(u"acompte"_s));
    EXPECT_EQ(texte(u"devra"_s), u"Awa Koné devra"_s);
    // 7350 − 5000 = 2350 remains to be paid.
    EXPECT_DOUBLE_EQ(affiche(u"resteCredit"_s), 2350);

    // Promise dates: a preset is shown chosen only while the date is exactly that far.
    el<QAbstractButton>(u"promesse_3"_s)->click();
    // Taken from the test clock in local time, the day the presets count from; the real date could
    // differ.
    const QDate aujourdhui = horloge.now().toLocalTime().date();
    EXPECT_EQ(dialogue->datePromesse(), QDateTime(aujourdhui.addDays(3), QTime(0, 0)));
    EXPECT_TRUE(el<QAbstractButton>(u"promesse_3"_s)->isChecked());
    EXPECT_FALSE(el<QAbstractButton>(u"promesse_7"_s)->isChecked());
    el<QAbstractButton>(u"promesse_30"_s)->click();
    EXPECT_FALSE(el<QAbstractButton>(u"promesse_3"_s)->isChecked());
    EXPECT_TRUE(el<QAbstractButton>(u"promesse_30"_s)->isChecked());
    // Pressing the chosen preset again removes the promise date.
    el<QAbstractButton>(u"promesse_30"_s)->click();
    EXPECT_EQ(dialogue->datePromesse(), std::nullopt);
}

// With an exchange credit, the other modes are refused with a message and cash stays the sole
// mode.
TEST_F(Paiement, AnExchangeCreditKeepsThePaymentInCash)
{
    ouvrirSession();
    panier({simple("riz", 7350)});
    container->read(avoirEchangeProvider.notifier()).set(AvoirEchange{.montant = 3000, .venteNumero = u"41"_s});
    ouvrir();
    EXPECT_EQ(texte(u"libelleAPayer"_s), u"Le client paie"_s);
    EXPECT_EQ(texte(u"ligneAvoir"_s),
              u"Total "_s + f("7 350 FCFA") + u" \u2212 déjà rendu au client "_s + f("3 000 FCFA"));
    for (const QString &mode : {u"MOBILE_MONEY"_s, u"CREDIT"_s}) {
        presser(mode);
        EXPECT_EQ(dialogue->modes(), QSet<QString>{u"ESPECES"_s});
        EXPECT_EQ(toast(), u"Échange : encaissez en espèces pour que la caisse reste juste."_s);
    }
    // 7350 − 3000 = 4350 is due, so 1000 falls short. The usual ways out of a shortfall, credit
    // and a quote, must stay hidden here, as they would not be cash.
    taper(u"especes"_s, u"1000"_s);
    EXPECT_TRUE(visible(u"manque"_s));
    EXPECT_FALSE(visible(u"resteACredit"_s));
    EXPECT_FALSE(visible(u"faireDevis"_s));
}

// The same order is paid under two trades, and the route to the room must appear for the
// restaurant alone.
TEST_F(Paiement, ARestaurantOrderEndsInTheRoomOnlyInARestaurant)
{
    ouvrirSession();
    for (const Metier metier : {Metier::boutique, Metier::restaurant}) {
        activite(metier);
        // Drops the routes of the previous trade, so the check at the end sees this payment's
        // navigation alone.
        routes.clear();
        // The id includes the trade's code, since both orders go into the same database.
        auto commande = Local::LocalCommandesTableCompanion::insert(u"cmd-"_s + metier.code(), u"b1"_s, horloge.now());
        await(db()->ouvrirCommande(commande));
        container->read(commandeEnCaisseProvider.notifier())
            .set(Restaurant::CommandeEnCaisse{.commandeId = u"cmd-"_s + metier.code(), .libelle = u"T2"_s});
        panier({simple("riz", 3000)});
        ouvrir();
        ASSERT_TRUE(encaisser());
        EXPECT_EQ(routes, metier == Metier::restaurant ? QStringList{u"/salle"_s} : QStringList{});
    }
}

// The order matters: the first failure needs the session still closed, and the last one closes the
// database, after which nothing more can be recorded.
TEST_F(Paiement, FailuresCloseTheDialogWithTheirMessageAndKeepTheCart)
{
    const QList<PanierItem> lignes = {simple("riz", 2000)};
    // Runs one failing payment from a fresh cart and returns the message shown. It also checks
    // that the dialog closes and that the cart comes out equal to what went in, so the seller can
    // try again.
    const auto essayer = [&] {
        panier(lignes);
        ouvrir();
        EXPECT_FALSE(encaisser().has_value());
        EXPECT_TRUE(waitUntil([this] { return !dialogue; }));
        EXPECT_EQ(container->read(panierProvider), lignes);
        return toast();
    };
    EXPECT_EQ(essayer(), u"La caisse est fermée (peut-être sur un autre téléphone). Ouvrez-la pour encaisser."_s);

    ouvrirSession();
    // Prepares a product whose sale calls for an IMEI; none is entered, so confirming must fail
    // with the message that names it.
    produitLocal(u"tel"_s, 2, true, true);
    panier({simple("tel", 90000)});
    ouvrir();
    EXPECT_FALSE(encaisser().has_value());
    EXPECT_EQ(toast(), ImeiManquantException(u"tel"_s).message());

    db()->close();
    EXPECT_EQ(essayer(), u"La vente n'a pas pu être enregistrée. Vérifiez le panier et réessayez."_s);
}

// On a small window the sheet keeps to 90 % of the height, 504 of 560 pixels here, and the rest of
// its content scrolls.
TEST_F(Paiement, OnAShortPhoneTheSheetStopsAtItsCapAndScrolls)
{
    ReducedMotion motion; // the sheet is in place once shown
    ouvrirSession();
    panier({simple("riz", 7350)});
    const Local::LocalTier client = clientLocal(u"awa"_s, u"Awa Koné"_s, 0, 50);
    fenetre.resize(360, 560);
    ouvrir();
    ASSERT_TRUE(waitUntilIdle());
    choisirClient(client);
    presser(u"CREDIT"_s);
    QCoreApplication::processEvents();

    EXPECT_LE(dialogue->height(), int(560 * 0.9));
    auto *defile = el<QScrollArea>(u"defilement"_s);
    ASSERT_NE(defile, nullptr);
    // A maximum above 0 means the content is taller than its viewport.
    EXPECT_GT(defile->verticalScrollBar()->maximum(), 0);
    // Wrapped, the promise chips keep their own room.
    QList<QRect> puces;
    // Positions are mapped to the dialog, so chips can be compared even if their parents differ.
    for (auto *b : dialogue->findChildren<QAbstractButton *>()) {
        if (b->objectName().startsWith(u"promesse_"_s) && b->isVisibleTo(dialogue))
            puces << QRect(b->mapTo(dialogue, QPoint(0, 0)), b->size());
    }
    // With fewer than two chips the comparison below would pass without testing anything.
    ASSERT_GE(puces.size(), 2);
    for (int i = 0; i < puces.size(); ++i)
        for (int j = i + 1; j < puces.size(); ++j)
            EXPECT_FALSE(puces[i].intersects(puces[j])) << i << " " << j;
}

// Counterpart of the short phone: given enough height, new content makes the sheet taller and
// nothing needs scrolling.
TEST_F(Paiement, WithRoomTheSheetGrowsWithItsContent)
{
    ReducedMotion motion; // the sheet is in place once shown
    ouvrirSession();
    panier({simple("riz", 7350)});
    fenetre.resize(420, 860);
    ouvrir();
    ASSERT_TRUE(waitUntilIdle());
    // Measured once the dialog is idle, so the growth seen later comes from the typed amount and
    // not from the opening.
    const int avant = dialogue->height();
    taper(u"especes"_s, u"10000"_s); // the notes and the change come in
    QCoreApplication::processEvents();
    EXPECT_GT(dialogue->height(), avant);
    EXPECT_EQ(el<QScrollArea>(u"defilement"_s)->verticalScrollBar()->maximum(), 0);
}

TEST_F(Paiement, Captures)
{
    ReducedMotion motion; // the sheet is in place once shown
    ouvrirSession();
    panier({simple("riz", 7350)});
    const Local::LocalTier client = clientLocal(u"awa"_s, u"Awa Koné"_s, 0, 50);
    for (const QSize taille : {QSize(1100, 820), QSize(420, 860)}) {
        fenetre.resize(taille);
        const QString suffixe = taille.width() > 900 ? u"bureau"_s : u"etroit"_s;
        // The first size ends with a customer chosen, and the second must start without one to
        // show the same screens.
        choisirClient(std::nullopt);
        ouvrir();
        ASSERT_TRUE(waitUntilIdle());
        taper(u"especes"_s, u"10000"_s);
        capture(*dialogue->window(), u"paiement_monnaie_"_s + suffixe);
        taper(u"especes"_s, u"5000"_s);
        capture(*dialogue->window(), u"paiement_manque_"_s + suffixe);
        // Cash is still on, so this makes a mixed payment; 3000 + 4350 settles the 7350 exactly.
        presser(u"MOBILE_MONEY"_s);
        taper(u"especes"_s, u"3000"_s);
        taper(u"telephone"_s, u"4350"_s);
        capture(*dialogue->window(), u"paiement_mixte_"_s + suffixe);
        choisirClient(client);
        presser(u"CREDIT"_s);
        taper(u"acompte"_s, u"2000"_s);
        el<QAbstractButton>(u"promesse_7"_s)->click();
        capture(*dialogue->window(), u"paiement_credit_"_s + suffixe);
        el<QAbstractButton>(u"fermer"_s)->click();
        // The next size needs a new dialog, so this one must be destroyed first.
        waitUntil([this] { return !dialogue; });
    }
}

} // namespace

namespace {

// The receipt must take its texts from the stored settings: the name without its outer spaces, the
// footer as written, and no seller when that option is off.
TEST_F(Paiement, TheReceiptCarriesTheShopsReceiptSettings)
{
    ouvrirSession();
    Local::LocalRecuConfig reglages;
    reglages.boutiqueId = u"b1"_s;
    reglages.nomBoutique = u"  Chez Awa & Fils "_s;
    reglages.piedMessage = u"À bientôt"_s;
    reglages.afficherVendeur = false;
    reglages.updatedAt = horloge.now();
    // Stored before the sale, since the receipt is built while the payment is being confirmed.
    await(db()->upsertRecuConfig(reglages.toCompanion()));
    panier({simple("riz", 1500)});
    ouvrir();
    std::optional<VenteResume> resume;
    ASSERT_TRUE(encaisser(&resume));
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->nomBoutique, u"Chez Awa & Fils"_s);
    EXPECT_EQ(resume->piedMessage, u"À bientôt"_s);
    EXPECT_EQ(resume->vendeur, std::nullopt);
    EXPECT_DOUBLE_EQ(resume->total, 1500);
    EXPECT_DOUBLE_EQ(resume->montantRecu, 0) << "nothing typed: the exact amount, not recorded as handed over";
}

} // namespace
