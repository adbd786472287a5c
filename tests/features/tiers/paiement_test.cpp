// The payments of a customer or supplier: the sheet (the amount that settles, the note above the
// balance, the cash rule, one payment id for every try, the capped receipt) and the last payments
// listed, those kept on the device first, offline and online.
#include "data/local/tables.h"
#include "data/models/modes_paiement.h"
#include "features/tiers/paiements/paiement_tier.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

using Recu = PaiementSheet::Recu;

// Waits for the sheet to end and then stores its result through fin. The record is taken by value,
// so the suspended coroutine keeps its own copy; the window, the container and fin are plain
// pointers and must outlive it.
QCoro::Task<void> attendreRecu(QWidget *contexte, State::ProviderContainer *container, Local::LocalTier tier,
                               std::optional<std::optional<Recu>> *fin)
{
    auto ouverture = PaiementSheet::ouvrir(contexte, *container, std::move(tier));
    *fin = co_await std::move(ouverture);
}

class Paiements : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<QWidget> fenetre;
    // Two levels: the outer optional stays empty until the sheet has ended, and the inner one is
    // what the sheet returned, which may be no receipt. Tests therefore wait on the first and then
    // check the second.
    std::optional<std::optional<Recu>> fin;

    // Closes the sheets before the members are destroyed, because a coroutine still waiting holds
    // the address of fin.
    ~Paiements() override { fermerLesDialogues(); }

    // Opens a sheet over a new window and returns it, or null if it does not appear in time, which
    // callers must check. A former window is destroyed by the call.
    PaiementSheet *ouvrir(const Local::LocalTier &tier, int largeur = 420)
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        fenetre->show();
        // Cleared so that the result of an earlier sheet cannot pass for that of the new one.
        fin.reset();
        // Launched and not awaited: the task ends only with the sheet, and the test still has to
        // drive it.
        Async::launch(attendreRecu(fenetre.get(), container.get(), tier, &fin));
        waitUntil([] { return visible<PaiementSheet>(u"PaiementSheet"_s) != nullptr; });
        return visible<PaiementSheet>(u"PaiementSheet"_s);
    }
    static QString texte(QWidget *w, const QString &nom) { return w->findChild<QLabel *>(nom)->text(); }
    // The widget must exist even when it is hidden, as the pointer is used unchecked; only its
    // visibility is in question.
    static bool montre(QWidget *w, const QString &nom) { return w->findChild<QWidget *>(nom)->isVisibleTo(w); }
    static QString bouton(QWidget *w) { return w->findChild<Shared::AppButton *>(u"valider"_s)->text(); }
};

TEST_F(Paiements, ACustomerPaysOnceWithTheSameIdAndTheReceiptShowsWhatWasTaken)
{
    // The 40 cents matter: they make the amount that settles, a whole number of francs, larger
    // than the balance.
    const Local::LocalTier awa = clientLocal(u"c1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 1250.40);
    auto *sheet = ouvrir(awa);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(texte(sheet, u"titre"_s), u"Awa paie combien ?"_s);
    EXPECT_EQ(bouton(sheet), u"Recevoir"_s);
    EXPECT_FALSE(montre(sheet, u"restera"_s));
    EXPECT_TRUE(montre(sheet, u"noteCaisse"_s));
    EXPECT_EQ(texte(sheet, u"noteCaisse"_s), u"L'argent va dans la caisse ouverte."_s);

    auto *montant = sheet->findChild<Shared::MontantField *>(u"montant"_s);
    QTest::keyClicks(montant, u"1000"_s);
    // 1250.40 - 1000 leaves 250.40.
    EXPECT_EQ(texte(sheet, u"restera"_s), u"Il restera "_s + Shared::AmountText::format(250.40, true));
    EXPECT_TRUE(montre(sheet, u"restera"_s));
    EXPECT_EQ(bouton(sheet), u"Recevoir "_s + Shared::AmountText::format(1000, true));

    sheet->findChild<QPushButton *>(u"tout"_s)->click();
    // "Tout" replaces the 1000 already typed with the balance rounded up to the franc. 1251 is
    // 0.60 above what is owed, so the note on the excess takes the place of the remainder.
    EXPECT_EQ(montant->text(), u"1251"_s);
    EXPECT_TRUE(montre(sheet, u"auDela"_s)) << "above the balance";
    EXPECT_FALSE(montre(sheet, u"restera"_s));
    capture(*sheet->window(), u"paiement_client_etroit"_s);

    // Cash with the till closed: refused, the sheet stays with what was typed.
    sheet->valider();
    // No session was opened in this test, so the cash mode that the sheet starts with is refused.
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->erreur().isEmpty(); }));
    EXPECT_EQ(sheet->erreur(), u"Ouvrez d'abord la caisse (ou choisissez « Par téléphone »)."_s);
    EXPECT_EQ(montant->text(), u"1251"_s);
    // Read after the refused try and before the accepted one, to be compared with the id of the
    // stored payment.
    const QString id = sheet->paiementId();

    QTest::mouseClick(sheet->findChild<QPushButton *>(u"parTelephone"_s), Qt::LeftButton);
    EXPECT_FALSE(montre(sheet, u"noteCaisse"_s));
    sheet->valider();
    ASSERT_TRUE(waitUntil([this] { return fin.has_value(); }));
    ASSERT_TRUE(fin->has_value());
    // A reference into fin: it is no longer valid once ouvrir has reset fin for the next sheet.
    const Recu &recu = **fin;
    // 1251 was typed but only the 1250.40 owed is taken, so nothing remains due.
    EXPECT_DOUBLE_EQ(recu.montant, 1250.40) << "capped at the balance";
    EXPECT_DOUBLE_EQ(recu.reste, 0);
    EXPECT_TRUE(recu.estClient);
    EXPECT_EQ(recu.nom, u"Awa"_s);
    EXPECT_EQ(toast(), u"Awa a payé "_s + Shared::AmountText::format(1250.40) + u'.');
    const auto stockes = await(db()->getPaiementsTier(u"c1"_s));
    // A single row also shows that the refused try stored nothing.
    ASSERT_EQ(stockes.size(), 1u);
    EXPECT_EQ(stockes[0].id, id) << "the retry carries the sheet's one id";
    EXPECT_EQ(stockes[0].modePaiement, QString(Models::ModesPaiement::mobileMoney));
    EXPECT_DOUBLE_EQ(await(db()->getTier(u"c1"_s))->soldeDu, 0);

    // A new sheet draws a new id.
    auto *autre = ouvrir(*await(db()->getTier(u"c1"_s)));
    ASSERT_TRUE(autre);
    EXPECT_NE(autre->paiementId(), id);
    // This sheet was given the record read again from the database, whose balance is now 0, and so
    // "Tout" fills in 0; awa still carries the old 1250.40.
    autre->findChild<QPushButton *>(u"tout"_s)->click();
    EXPECT_EQ(autre->findChild<Shared::MontantField *>(u"montant"_s)->text(), u"0"_s);
}

// The sheet keeps its size and its buttons their places as "Tout" fills the amount and the mode
// changes, so that the next click lands where the user aims; a refusal about cash goes with the
// mode it was about.
TEST_F(Paiements, LaFeuilleNeBougePasSousLePointeurEtLErreurPartAvecLeMode)
{
    // One record serves both widths because no payment goes through: cash is refused each time,
    // and the sheet is closed without another try.
    const Local::LocalTier awa = clientLocal(u"c1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 1250.40);
    for (const int largeur : {420, 1280}) {
        auto *sheet = ouvrir(awa, largeur);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(waitUntilIdle());
        auto *valider = sheet->findChild<Shared::AppButton *>(u"valider"_s);
        auto *telephone = sheet->findChild<QPushButton *>(u"parTelephone"_s);
        // Positions are taken on the screen, so a shift of the whole sheet is caught as well as
        // one inside it.
        const auto places = [&] {
            return std::pair(valider->mapToGlobal(QPoint(0, 0)), telephone->mapToGlobal(QPoint(0, 0)));
        };
        const auto avant = places();
        sheet->findChild<QPushButton *>(u"tout"_s)->click();
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_TRUE(montre(sheet, u"auDela"_s));
        EXPECT_EQ(places(), avant) << largeur << ": moved after \"Tout\"";

        sheet->valider();
        ASSERT_TRUE(waitUntil([sheet] { return !sheet->erreur().isEmpty(); }));
        ASSERT_TRUE(waitUntilIdle());
        // Measured again with the refusal displayed, as the comparison below is about what happens
        // when that message goes away.
        const auto avecErreur = places();
        QTest::mouseClick(telephone, Qt::LeftButton);
        // Checked with no wait: the message must be cleared within the click.
        EXPECT_EQ(sheet->erreur(), QString()) << "the cash refusal goes with cash";
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(places().second, avecErreur.second) << largeur << ": the mode buttons stay under the pointer";
        capture(*sheet->window(), u"paiement_client_telephone_"_s + QString::number(largeur));
        fermerLesDialogues();
    }
}

TEST_F(Paiements, APaymentToASupplierLeavesTheOpenTill)
{
    // With a session open, cash is accepted, unlike in the tests above.
    ouvrirSession();
    auto fournisseur = Local::LocalTiersCompanion::insert(u"f1"_s, u"b1"_s, u"Sodeci"_s, u"FOURNISSEUR"_s);
    fournisseur.soldeDu = 30000.0;
    fournisseur.synced = true;
    await(db()->upsertTier(fournisseur));
    auto *sheet = ouvrir(*await(db()->getTier(u"f1"_s)), 1280);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(texte(sheet, u"titre"_s), u"Paiement fournisseur"_s);
    // Only the words around the amount are checked, so its format can change without breaking this
    // test.
    EXPECT_TRUE(texte(sheet, u"dette"_s).startsWith(u"Vous devez "_s));
    EXPECT_TRUE(texte(sheet, u"dette"_s).endsWith(u" à Sodeci."_s));
    EXPECT_EQ(texte(sheet, u"noteCaisse"_s), u"L'argent sort de la caisse ouverte."_s);
    EXPECT_EQ(bouton(sheet), u"Enregistrer le paiement"_s);
    QTest::keyClicks(sheet->findChild<Shared::MontantField *>(u"montant"_s), u"10000"_s);
    capture(*sheet->window(), u"paiement_fournisseur_bureau"_s);
    sheet->valider();
    ASSERT_TRUE(waitUntil([this] { return fin.has_value(); }));
    ASSERT_TRUE(fin->has_value());
    EXPECT_FALSE((*fin)->estClient);
    // 30000 - 10000.
    EXPECT_DOUBLE_EQ((*fin)->reste, 20000);
    EXPECT_EQ(toast(), u"Paiement de "_s + Shared::AmountText::format(10000) + u" enregistré."_s);
    EXPECT_TRUE(await(db()->getPaiementsTier(u"f1"_s))[0].sessionId.has_value()) << "cash of the open session";
}

TEST_F(Paiements, TheListShowsWaitingPaymentsFirstAndTheDeviceAloneOffline)
{
    serveur.ajouterClient({.id = u"c1"_s, .boutiqueId = u"b1"_s, .nom = u"Awa"_s, .typeTiers = u"CLIENT"_s, .soldeDu = 0});
    // Twelve payments, more than the list will show, so that its limit of ten is seen.
    for (int i = 0; i < 12; ++i)
        serveur.ajouterPaiementClient(u"c1"_s, {{"id", u"s%1"_s.arg(i)}, {"montant", "500.00"}, {"solde_apres", "0.00"},
                                                {"date_paiement", "2026-03-01T10:00:00Z"}});
    // Writes the row straight into the table instead of going through a payment, which lets the
    // test choose its date and whether it is already synced.
    const auto paiement = [this](const char *id, bool synced, int jour) {
        auto p = Local::LocalPaiementsTiersCompanion::insert(QString::fromLatin1(id), u"b1"_s, u"c1"_s, 100, u"ESPECES"_s);
        p.tierNom = u"Awa"_s;
        p.typeTiers = u"CLIENT"_s;
        p.soldeApres = 0.0;
        p.auteurNom = u"Awa"_s;
        p.datePaiement = QDateTime(QDate(2026, 3, jour), QTime(10, 0), Qt::UTC);
        p.synced = synced;
        await(db()->executer([p](Local::Requetes &r) { r.inserer(Local::Tables::localPaiementsTiers(), p.colonnes()); }));
    };
    paiement("l1", true, 1);
    paiement("l2", true, 2);
    paiement("l3", true, 3);
    paiement("l4", false, 4);
    paiement("l5", false, 5);
    const auto lister = [this] {
        // Without this, the second call could return the list kept from the first and never meet
        // the failure programmed below.
        container->invalidate(paiementsTierProvider(u"c1"_s));
        const auto liste = await(State::awaitValue(*container, paiementsTierProvider(u"c1"_s)));
        QStringList ids;
        for (const auto &p : liste)
            ids << p.paiement.id + (p.enAttente ? u"*"_s : QString());
        return ids;
    };
    // Online, the waiting l5 and l4 lead, newest first, and the server's rows fill the eight
    // places left, up to s7. The synced l1 to l3 are not taken from the device, since the server
    // answers for what it has received.
    EXPECT_EQ(lister(), (QStringList{u"l5*"_s, u"l4*"_s, u"s0"_s, u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s}));
    serveur.programmer(u"GET"_s, u"/tiers/c1/paiements"_s, ContractServer::Panne::reponsePerdue());
    // The lost answer leaves the device alone: the waiting payments first, then its synced ones
    // from the newest, l3, to the oldest, l1.
    EXPECT_EQ(lister(), (QStringList{u"l5*"_s, u"l4*"_s, u"l3"_s, u"l2"_s, u"l1"_s}));
}

} // namespace
