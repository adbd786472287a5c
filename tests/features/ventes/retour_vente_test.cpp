// A past sale looked at again and goods coming back from it: the detail's state and returns, the
// receipt summary of a reprint, the exchange credit, the return choices and their consequence
// texts, the return note's document, and the return sheet against a fake server, where a return
// the server accepted is never sent again when the device fails to apply it.
#include "features/ventes/retour_vente.h"
#include "features/ventes/vente_detail.h"

#include "core/imprimantes.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/impression/saved_printer.h"

#include "support/captures.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"
#include "support/reduced_motion.h"
#include "support/qt_warnings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <QUuid>

using namespace Kovalu;
using namespace Kovalu::Ventes;
using namespace Qt::StringLiterals;
using Kovalu::Testing::FakeServer;
using Kovalu::Testing::waitUntil;
using Kovalu::Testing::toast;
using Kovalu::Testing::visible;
using Models::LigneVenteHistorique;
using Models::RetourHistorique;
using Models::VenteHistorique;

namespace {

// The first line has 2 of 3 left to give back at 1000, the second 2 of 2 at 1500, so what remains
// is worth 2000 + 3000 = 5000, the same as montantTotal. The second line has neither product nor
// name, which exercises the fallback label.
VenteHistorique venteDeux(const QString &mode = u"ESPECES"_s)
{
    VenteHistorique v;
    v.id = u"abcdef12-3456"_s;
    v.boutiqueId = u"b1"_s;
    v.modePaiement = mode;
    v.montantTotal = 5000;
    v.dateVente = QDateTime(QDate(2026, 3, 5), QTime(9, 30));
    v.lignes = {LigneVenteHistorique{.id = u"l1"_s, .produitId = u"riz"_s, .produitNom = u"Riz"_s, .quantite = 3,
                                     .prixVenduReel = 1000, .quantiteRetournee = 1},
                LigneVenteHistorique{.id = u"l2"_s, .quantite = 2, .prixVenduReel = 1500}};
    return v;
}

// The choice holds one quantity per line that can still be returned. The amount and the lines to
// send both follow from it, and an empty list of lines stands for a whole return.
TEST(ChoixRetour, WholeReturnSendsNoLinesAndPartialOnlyCountsAboveZero)
{
    const VenteHistorique v = venteDeux();
    ChoixRetour c = ChoixRetour::pour(v);
    ASSERT_EQ(c.quantites.size(), 2);
    EXPECT_EQ(c.reste(v, u"l1"_s), 2) << "one of three was given back already";
    EXPECT_DOUBLE_EQ(c.montant(v), 0);
    // Nothing is chosen at the start, although both lines are offered, so this must not pass for a
    // whole return.
    EXPECT_FALSE(c.toutRendu(v));

    c.fixer(u"l2"_s, 1);
    EXPECT_DOUBLE_EQ(c.montant(v), 1500);
    // The first line is still at zero and is left out of what is sent, rather than sent with a
    // quantity of 0.
    EXPECT_EQ(c.aEnvoyer(v), (QList<std::pair<QString, int>>{{u"l2"_s, 1}}));

    // Every remaining quantity chosen by hand is a whole return.
    c.fixer(u"l1"_s, 2);
    c.fixer(u"l2"_s, 2);
    // An empty list alone does not say how much is returned; toutRendu and the amount of 5000 do.
    EXPECT_TRUE(c.toutRendu(v));
    EXPECT_TRUE(c.aEnvoyer(v).isEmpty());
    EXPECT_DOUBLE_EQ(c.montant(v), 5000);

    VenteHistorique rendue = v;
    for (auto &l : rendue.lignes)
        l.quantiteRetournee = l.quantite;
    EXPECT_TRUE(ChoixRetour::pour(rendue).quantites.isEmpty()) << "lines with nothing left are not offered";
}

TEST(ChoixRetour, ConsequenceTextsByChoiceAndMode)
{
    // The expected texts use the application's own formatter, so they check the wording and the
    // amount without fixing how thousands are separated.
    const QString x = Shared::AmountText::format(2500);
    struct Cas {
        bool echange;
        QString mode;
        double acompte;
        QString texte;
    };
    // Only an exchange on a cash sale announces a deduction from the next sale; the other modes
    // settle the return first and then record a normal sale. The deposit makes a difference only
    // in the two credit refunds: with 1000 paid the text speaks of giving it back as it was paid,
    // with 0 it gives the amount the debt falls by.
    const std::vector<Cas> cas{
        {true, u"ESPECES"_s, 0, u"Le client choisit d'autres articles : "_s + x + u" seront déduits de sa nouvelle vente."_s},
        {true, u"CREDIT"_s, 0, u"La dette du client baisse de "_s + x + u". Enregistrez ensuite sa nouvelle vente normalement."_s},
        {true, u"MOBILE_MONEY"_s, 0, u"Rendez "_s + x + u" au client par téléphone, puis enregistrez sa nouvelle vente normalement."_s},
        {false, u"ESPECES"_s, 0, x + u" sortent de la caisse pour le client."_s},
        {false, u"MIXTE"_s, 0, u"La part payée en espèces sort de la caisse ; rendez le reste par téléphone."_s},
        {false, u"CREDIT"_s, 1000, u"La dette du client baisse ; ce qu'il a déjà payé sur cette vente lui est rendu comme il l'a payé (espèces ou Mobile Money)."_s},
        {false, u"CREDIT"_s, 0, u"La dette du client baisse de "_s + x + u" (ce qu'il a déjà remboursé lui est rendu en espèces)."_s},
        {false, u"MOBILE_MONEY"_s, 0, u"Rendez "_s + x + u" au client par téléphone."_s},
    };
    for (const Cas &c : cas) {
        VenteHistorique v = venteDeux(c.mode);
        v.montantAcompte = c.acompte;
        // The amount is passed in and not taken from the sale, so 2500 appears in the text
        // although the sale is worth 5000.
        EXPECT_EQ(texteConsequence(v, c.echange, 2500), c.texte) << c.mode.toStdString() << " " << c.echange;
    }
}

TEST(VenteDetail, StateBadgeReturnsAndNumbers)
{
    VenteHistorique retournee = venteDeux();
    retournee.statut = u"RETOURNEE"_s;
    retournee.numero = 12;
    // A sale marked as returned but without any recorded return still shows one. It is built from
    // the sale itself: the fixed id "ancien", the full 5000, the sale's date and both of its
    // lines.
    const QList<RetourHistorique> ancien = retoursAffiches(retournee);
    ASSERT_EQ(ancien.size(), 1);
    EXPECT_EQ(ancien[0].id, u"ancien"_s);
    EXPECT_FALSE(ancien[0].echange);
    EXPECT_DOUBLE_EQ(ancien[0].montant, 5000);
    EXPECT_EQ(ancien[0].dateRetour, retournee.dateVente) << "no return date: the sale's";
    ASSERT_EQ(ancien[0].lignes.size(), 2);
    EXPECT_EQ(ancien[0].lignes[1].produitNom, u"Autre article"_s);
    // The lines built this way carry no sale line id, so code that reads them must accept its
    // absence.
    EXPECT_FALSE(ancien[0].lignes[0].ligneVenteId.has_value());
    EXPECT_EQ(numeroVenteNote(retournee), u"000012"_s);
    // Without a number, the label is the start of the sale's id in capitals: "abcdef12-3456" gives
    // "ABCDEF12". With a number, it is padded to six digits, so 12 gives "000012".
    EXPECT_EQ(numeroVenteNote(venteDeux()), u"ABCDEF12"_s);
    // The first line already has one unit given back, yet no return is made up from that: only the
    // sale's status leads to it here.
    EXPECT_TRUE(retoursAffiches(venteDeux()).isEmpty());

    struct Cas {
        const char *nom;
        VenteHistorique vente;
        QString badge;
        bool retournable;
    };
    VenteHistorique partiel = venteDeux();
    // The amount refunded is what changes the badge, since venteDeux has a returned unit too and
    // keeps its payment badge in the cases below.
    partiel.montantRembourse = 1000;
    VenteHistorique toutRendu = venteDeux();
    // The status is left as it was. The badge therefore still names the payment, while the sale
    // can no longer be returned because no line has anything left.
    for (auto &l : toutRendu.lignes)
        l.quantiteRetournee = l.quantite;
    VenteHistorique attente = venteDeux();
    attente.statut = u"EN_ATTENTE"_s;
    VenteHistorique locale = venteDeux();
    // One line with a "local:" id is enough to refuse a return, even though the other line has an
    // ordinary id.
    locale.lignes[0].id = u"local:1"_s;
    const std::vector<Cas> cas{
        {"returned", retournee, u"Retournée"_s, false},
        {"partly returned", partiel, u"Retour partiel"_s, true},
        {"all lines returned", toutRendu, u"Payée · Espèces"_s, false},
        {"waiting", attente, u"À envoyer"_s, false},
        {"sent from this device", locale, u"Envoyée · état à vérifier en ligne"_s, false},
        {"credit", venteDeux(u"CREDIT"_s), u"À crédit"_s, true},
        {"phone", venteDeux(u"MOBILE_MONEY"_s), u"Payée · Par téléphone"_s, true},
        {"mixed", venteDeux(u"MIXTE"_s), u"Payée · Espèces + téléphone"_s, true},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(badgeVente(c.vente).texte, c.badge) << c.nom;
        EXPECT_EQ(venteRetournable(c.vente), c.retournable) << c.nom;
    }
}

// A reprint is rebuilt from the stored sale, which has no record of the cash handed over, so the
// amount received and the change are both zero even for a sale partly paid in cash.
TEST(VenteDetail, ReprintSummaryOfAMixedSale)
{
    VenteHistorique v = venteDeux(u"MIXTE"_s);
    v.caissierNom = u"Yao"_s;
    v.clientNom = u"Awa"_s;
    v.numero = 7;
    Models::BoutiqueModel boutique;
    boutique.nom = u"  Chez Awa "_s;
    const Caisse::VenteResume r = resumeVente(v, std::nullopt, boutique, u"http://o"_s, u"0701020304"_s);
    EXPECT_DOUBLE_EQ(r.montantRecu, 0);
    EXPECT_DOUBLE_EQ(r.monnaie, 0);
    EXPECT_FALSE(r.venteId.has_value()) << "no cancellation from a reprint";
    // The spaces around the shop's name are trimmed before it reaches the receipt.
    EXPECT_EQ(r.nomBoutique, u"Chez Awa"_s);
    EXPECT_EQ(r.vendeur, u"Yao"_s);
    EXPECT_EQ(r.clientTelephone, u"0701020304"_s);
    EXPECT_EQ(r.numero, 7);
    ASSERT_EQ(r.lignes.size(), 2);
    EXPECT_EQ(r.lignes[1].nom, u"Autre article"_s);
    EXPECT_EQ(r.lignes[0].facteur, 1);
    EXPECT_DOUBLE_EQ(r.total, 5000);
    // With no shop loaded, the receipt falls back to the application's name instead of an empty
    // heading.
    EXPECT_EQ(resumeVente(v, std::nullopt, std::nullopt, {}, {}).nomBoutique, u"Kovalu"_s);
}

TEST(BonRetour, ExchangeNoteDocument)
{
    BonRetour bon{.boutique = {.nom = u"Chez Awa"_s},
                  .retour = {.id = u"r1"_s, .dateRetour = QDateTime(QDate(2026, 3, 5), QTime(10, 15)), .montant = 1500,
                             .echange = true},
                  .numeroVente = u"000012"_s,
                  .clientNom = u"Awa"_s};
    // The note's document is made in two steps: donnees() turns the return into printable data,
    // then contenuBonRetour() derives the title, file name, message and subject from it.
    const auto d = bon.donnees();
    EXPECT_FALSE(d.auteur.has_value()) << "an empty author is absent";
    const auto c = contenuBonRetour(d, {});
    EXPECT_EQ(c.titre, u"Bon d'échange"_s);
    // The file name is written without the accent and apostrophe that the title has.
    EXPECT_TRUE(c.actions.nomFichier.startsWith(u"Bon-echange-"_s)) << c.actions.nomFichier.toStdString();
    const QString x = Shared::AmountText::format(1500);
    EXPECT_EQ(c.actions.message, u"Bonjour Awa, voici votre bon d'échange de Chez Awa ("_s + x + u")."_s);
    EXPECT_EQ(c.actions.sujet, u"Bon d'échange — Chez Awa"_s);
    EXPECT_EQ(c.sousTitre, u"Awa · "_s + x);
    // A name made only of spaces counts as no name: the subtitle says "Client" and the greeting
    // drops the name. Turning the exchange off also changes the wording to a return note.
    bon.clientNom = u"  "_s;
    bon.retour.echange = false;
    const auto refund = contenuBonRetour(bon.donnees(), {});
    EXPECT_EQ(refund.sousTitre, u"Client · "_s + x);
    EXPECT_EQ(refund.actions.message, u"Bonjour, voici votre bon de retour de Chez Awa ("_s + x + u")."_s);
}

// The sheets run for real against a local server and a real database. The container hands the code
// under test the same database, storage and printer transport that the test holds, so a test can
// cause a failure on either side and then read the result directly.
class RetourEcranTest : public ::testing::Test {
protected:
    Testing::ReducedMotion motion; // fades and slides show their end state at once
    FakeServer serveur;
    // A random name gives each test its own database, so stock or a trigger left by one test
    // cannot reach another.
    std::shared_ptr<Local::AppDatabase> db = std::make_shared<Local::AppDatabase>(
        u"retour_vente_"_s + QUuid::createUuid().toString(QUuid::Id128));
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::unique_ptr<State::ProviderContainer> container;
    std::unique_ptr<QWidget> fenetre;
    // Every request body received, refused ones included, in order of arrival. Its size is how the
    // tests prove that nothing was sent again.
    QList<QJsonObject> corps;
    int panneServeur = 0; // the next requests refused with 500
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();

    void SetUp() override
    {
        serveur.on(u"POST"_s, u"/api/v1/ventes/abcdef12-3456/retour"_s, [this](const FakeServer::Request &r) {
            // The body is recorded before the failure is decided, so a refused attempt can be
            // compared with the one that follows it.
            corps << r.json().toObject();
            if (panneServeur > 0) {
                --panneServeur;
                return FakeServer::json(500, QJsonObject{});
            }
            // The reply is the same whatever was asked: two units of line l1, worth 2000. The
            // local effects are therefore those of this reply, even when the sheet asked for a
            // whole return.
            return FakeServer::json(
                200, QJsonObject{{"retour", QJsonObject{{"id", "srv-r1"}, {"date_retour", "2026-03-05T10:00:00Z"},
                                                        {"montant", 2000}, {"echange", true}, {"auteur_nom", "Awa"},
                                                        {"lignes", QJsonArray{QJsonObject{{"ligne_vente_id", "l1"},
                                                                                          {"produit_nom", "Riz"},
                                                                                          {"quantite", 2},
                                                                                          {"prix_unitaire", 1000}}}}}}});
        });
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(magasin),
            Testing::Coque::clientVers(serveur),
            Local::appDatabaseProvider.overrideWithValue(db),
            Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>(u"b1"_s)),
            Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)),
        });
        // The product has the id that line l1 refers to. The starting stock of 10 is the figure
        // that the checks on a failed or applied return rely on.
        auto p = Local::LocalProduitsCompanion::insert(u"riz"_s, u"b1"_s, u"Riz"_s);
        p.stockActuel = 10;
        p.suiviStock = true;
        p.synced = true;
        Testing::await(db->upsertProduit(p));
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(420, 800);
        fenetre->show();
    }
    void TearDown() override
    {
        // Open dialogues are closed first, then their parent window goes, and the container last,
        // because the sheets were opened with a reference to it.
        Shared::AppSnackbar::masquer();
        Testing::fermerLesDialogues();
        fenetre.reset();
        container.reset();
    }
    qint64 stock()
    {
        auto lecture = db->executer([](Local::Requetes &r) {
            // The result stays 0 if the product has no row, so a zero can mean an absent product
            // as well as an empty stock.
            qint64 s = 0;
            r.connexion().forEach(u"SELECT stock_actuel FROM local_produits WHERE id = 'riz'"_qs, {},
                                  [&](const Sql::Row &l) { s = l.integer("stock_actuel"); });
            return s;
        });
        return Testing::await(std::move(lecture));
    }
    void panneLocale(bool active)
    {
        // The trigger makes the stock update fail while the server keeps answering normally. Calls
        // must alternate, on and then off: creating a trigger that exists or dropping one that
        // does not is an SQL error.
        auto script = db->executer([active](Local::Requetes &q) {
            q.connexion().executeScript(active ? u"CREATE TRIGGER panne BEFORE UPDATE OF stock_actuel ON local_produits "
                                                 "BEGIN SELECT RAISE(ABORT, 'disque plein'); END"_qs
                                               : u"DROP TRIGGER panne"_qs);
        });
        Testing::await(std::move(script));
    }
    static FeuilleRetour *feuille()
    {
        // The sheet sits inside a dialogue opened by the code under test, so it has to be searched
        // for among the top-level windows. Null means that it is not open yet, which lets a test
        // wait on this call.
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *f = w->findChild<FeuilleRetour *>())
                return f;
        return nullptr;
    }
    template <typename W>
    static W *dans(FeuilleRetour *f, const QString &nom)
    {
        // A widget that is not there gives null, and several checks depend on it: a button or
        // message must be absent in some states. The tests look widgets up again after a change
        // instead of keeping an old pointer.
        return f ? f->findChild<W *>(nom) : nullptr;
    }
};

// Follows one return through a server refusal, an acceptance whose local part fails, and a retry
// on the device. Two requests in all must leave, and the stock must move once.
TEST_F(RetourEcranTest, AcceptedReturnIsNeverSentAgainAndOnlyItsLocalPartIsRetried)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementEchec(QStringLiteral("Retour accepté, effets locaux en échec"));
    bool fini = false;
    std::optional<RetourHistorique> resultat;
    // The coroutine reaches these variables through the lambda's captures, so the lambda is kept
    // in a named local that lives until the sheet has closed. Launching a temporary would leave
    // the captures dangling after the first suspension.
    auto ouvrir = [&]() -> QCoro::Task<void> {
        resultat = co_await ouvrirRetour(fenetre.get(), *container, venteDeux());
        fini = true;
    };
    Async::launch(ouvrir());
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    FeuilleRetour *f = feuille();

    auto *valider = dans<QPushButton>(f, u"validerRetour"_s);
    ASSERT_TRUE(valider);
    // With nothing chosen, the button says what to do and cannot be pressed, and there is no
    // consequence text yet.
    EXPECT_EQ(valider->text(), u"Choisissez les articles"_s);
    EXPECT_FALSE(valider->isEnabled());
    EXPECT_FALSE(dans<QLabel>(f, u"consequenceRetour"_s));
    EXPECT_EQ(dans<QLabel>(f, u"detailRetour_l1"_s)->text(), u"1 000 F · 3 achetés · 1 déjà rendu"_s);

    // Three were bought and one was given back, so a request for 5 is brought down to 2.
    f->fixerQuantite(u"l1"_s, 5);
    EXPECT_EQ(f->choix().quantite(u"l1"_s), 2) << "no more than what is left";
    EXPECT_FALSE(dans<QPushButton>(f, u"plus_l1"_s)->isEnabled());
    f->setEchange(true);
    // Two units at 1000 give 2000, and the verb follows the exchange choice.
    EXPECT_EQ(dans<QPushButton>(f, u"validerRetour"_s)->text(), u"Échanger "_s + Shared::AmountText::format(2000));
    EXPECT_TRUE(dans<QLabel>(f, u"consequenceRetour"_s));
    // Read before anything is sent, so that both request bodies below can be checked against the
    // same identifier.
    const QString idRetour = f->idRetour();
    Testing::capture(*f, u"retour_echange"_s);

    // The server fails first: nothing local, same identifier next time.
    panneServeur = 1;
    Testing::await(f->valider());
    EXPECT_FALSE(f->occupe());
    EXPECT_EQ(stock(), 10);

    // Then it accepts, but the device cannot apply the return.
    panneLocale(true);
    Testing::await(f->valider());
    // One body comes from the refused attempt and one from the accepted one. They must be
    // identical in identifier, exchange flag and lines, and the second sale line is absent since
    // none of it was chosen.
    ASSERT_EQ(corps.size(), 2);
    for (const QJsonObject &c : corps) {
        EXPECT_EQ(c.value("id_retour").toString(), idRetour);
        EXPECT_EQ(c.value("echange").toBool(), true);
        EXPECT_EQ(c.value("lignes").toArray(),
                  (QJsonArray{QJsonObject{{"ligne_id", "l1"}, {"quantite", 2}}}));
    }
    ASSERT_TRUE(dans<QLabel>(f, u"retourLocalAReprendre"_s));
    Testing::capture(*f, u"retour_local_a_reprendre"_s);
    EXPECT_EQ(dans<QLabel>(f, u"retourLocalAReprendre"_s)->text(), u"Retour enregistré ; mise à jour locale à reprendre."_s);
    EXPECT_FALSE(dans<QPushButton>(f, u"validerRetour"_s)) << "the return cannot be sent again";
    EXPECT_EQ(stock(), 10);

    // The retry applies the local part alone.
    panneLocale(false);
    auto *reprendre = dans<QPushButton>(f, u"reprendreRetourLocal"_s);
    ASSERT_TRUE(reprendre);
    reprendre->click();
    // The flag is set only after ouvrirRetour has returned, so this also proves that a successful
    // retry closes the sheet by itself.
    ASSERT_TRUE(waitUntil([&] { return fini; }));
    EXPECT_EQ(corps.size(), 2) << "no new request";
    // The two units in the server's reply bring the stock from 10 to 12. A return applied twice
    // would show 14.
    EXPECT_EQ(stock(), 12);
    ASSERT_TRUE(resultat);
    // The caller gets the return as the server described it, with the server's id and not the
    // identifier the sheet sent.
    EXPECT_EQ(resultat->id, u"srv-r1"_s);
}

TEST_F(RetourEcranTest, ClosingAfterTheServerAcceptedStillGivesTheReturnForItsNote)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementEchec(QStringLiteral("Retour accepté, effets locaux en échec"));
    bool fini = false;
    std::optional<RetourHistorique> resultat;
    auto ouvrir = [&]() -> QCoro::Task<void> {
        resultat = co_await ouvrirRetour(fenetre.get(), *container, venteDeux());
        fini = true;
    };
    Async::launch(ouvrir());
    ASSERT_TRUE(waitUntil([&] { return feuille() != nullptr; }));
    FeuilleRetour *f = feuille();
    // One press takes everything that is left on every line, after which the same button offers to
    // clear the choice.
    f->basculerTout();
    EXPECT_EQ(dans<QPushButton>(f, u"retourTout"_s)->text(), u"Aucun"_s);
    panneLocale(true);
    Testing::await(f->valider());
    ASSERT_EQ(corps.size(), 1);
    EXPECT_FALSE(corps[0].contains("lignes")) << "a whole return names no lines";
    // Rejecting the dialogue stands for the user closing it without pressing retry, while the
    // local part is still waiting.
    for (auto *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible())
            d->reject();
    ASSERT_TRUE(waitUntil([&] { return fini; }));
    // An empty result would look like a cancelled return to the caller, although the server has
    // already recorded this one.
    ASSERT_TRUE(resultat) << "the accepted return is the sheet's result";
}

TEST_F(RetourEcranTest, DetailSheetOfAPartlyReturnedSale)
{
    VenteHistorique v = venteDeux();
    v.numero = 12;
    v.montantRembourse = 1000;
    v.clientNom = u"Awa"_s;
    v.caissierNom = u"Yao"_s;
    // The recorded return, the refunded 1000 and the single unit already given back on line l1 all
    // tell the same story, as the sheet shows details drawn from each of them.
    v.retours = {RetourHistorique{.id = u"r0"_s, .dateRetour = v.dateVente.addSecs(3600), .montant = 1000,
                                  .lignes = {{.ligneVenteId = u"l1"_s, .produitNom = u"Riz"_s, .quantite = 1,
                                              .prixUnitaire = 1000}}}};
    Async::launch(ouvrirDetailVente(fenetre.get(), *container, v));
    VenteDetailSheet *detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if ((detail = w->findChild<VenteDetailSheet *>()))
                return true;
        return false;
    }));
    EXPECT_EQ(detail->findChild<QLabel *>(u"badgeVente"_s)->text(), u"Retour partiel"_s);
    // The line keeps the quantity bought, 3, and shows the returned unit beside it instead of
    // subtracting it.
    EXPECT_EQ(detail->findChild<QLabel *>(u"detailLigne_l1"_s)->text(), u"3 x 1 000 F  · 1 rendu"_s);
    EXPECT_TRUE(detail->findChild<QWidget *>(u"renduAuClient"_s));
    EXPECT_TRUE(detail->findChild<QPushButton *>(u"retourVente"_s)) << "something is left to give back";
    EXPECT_EQ(detail->findChild<QPushButton *>(u"factureVente"_s)->text(), u"Facture N° 000012"_s);
    Testing::capture(*detail, u"detail_vente_retour_partiel"_s);
}

TEST_F(RetourEcranTest, ExchangeOfACashSaleAddsToTheRunningCredit)
{
    // A credit of 2000 from an earlier exchange is already waiting, so the next one has to add to
    // it and not replace it: 2000 + 1500 = 3500, with both sale numbers joined.
    container->read(Caisse::avoirEchangeProvider.notifier()).set(Caisse::AvoirEchange{2000, u"000012"_s});
    QString aller;
    VenteHistorique v = venteDeux();
    v.numero = 15;
    crediterEchange(*container, v, {.id = u"r"_s, .montant = 1500, .echange = true});
    const auto avoir = container->read(Caisse::avoirEchangeProvider);
    ASSERT_TRUE(avoir);
    EXPECT_DOUBLE_EQ(avoir->montant, 3500);
    EXPECT_EQ(avoir->venteNumero, u"000012 + 000015"_s);

    VenteHistorique mobile = venteDeux(u"MOBILE_MONEY"_s);
    crediterEchange(*container, mobile, {.id = u"r2"_s, .montant = 1000, .echange = true});
    // A phone payment is given back by phone, as the consequence text says, so counting it as
    // credit too would pay the customer twice.
    EXPECT_DOUBLE_EQ(container->read(Caisse::avoirEchangeProvider)->montant, 3500) << "no credit for a phone sale";
}

TEST_F(RetourEcranTest, TheNoteTicketGoesThroughThePrinterOrFailsVisibly)
{
    BonRetour bon{.boutique = {.nom = u"Chez Awa"_s},
                  .retour = {.id = u"r1"_s, .dateRetour = QDateTime(QDate(2026, 3, 5), QTime(10, 15)), .montant = 1500,
                             .echange = true, .auteurNom = u"Yao"_s,
                             .lignes = {{.ligneVenteId = u"l1"_s, .produitNom = u"Riz"_s, .quantite = 1,
                                         .prixUnitaire = 1500}}},
                  .numeroVente = u"000012"_s,
                  .clientNom = u"Awa"_s};
    // Set before any print: the transport's listing runs on the print worker.
    transport->imprimantes = {{.liaison = Platform::LiaisonWindows::spouleur, .nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
    Async::launch(afficherBonRetour(fenetre.get(), *container, bon));
    QPushButton *envoyer = nullptr;
    // The lambda stores the button and tests it in one expression, so the pointer is set as soon
    // as the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (envoyer = visible<QPushButton>(u"envoyerBonRetour"_s)); }));
    QTest::mouseClick(envoyer, Qt::LeftButton);
    // A QPointer becomes null if the button is destroyed while the job runs, which the later wait
    // checks before asking whether it is enabled.
    QPointer<QPushButton> ticket;
    ASSERT_TRUE(waitUntil([&] { return (ticket = visible<QPushButton>(u"ticket"_s)); }));

    // No printer chosen: the job ends as an error on screen, nothing written.
    QTest::mouseClick(ticket, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_FALSE(toast().contains(u"imprimé"_s)) << toast().toStdString();
    EXPECT_TRUE(transport->envois.isEmpty());
    // The error message is hidden before the second attempt, so it cannot be mistaken for that
    // attempt's result.
    Shared::AppSnackbar::masquer();

    // The saved printer has the same name as the one the transport lists; the job is then expected
    // to reach that printer.
    Testing::await(Shared::Impression::PrinterSettingsStorage(container->read(Core::secureStorageProvider), false)
                       .save({u"POS-58"_s, u"windows:POS-58"_s}));
    // A click on a disabled button is lost, so the test waits until the button can be pressed
    // again after the failed job.
    ASSERT_TRUE(waitUntil([&] { return ticket && ticket->isEnabled(); }));
    QTest::mouseClick(ticket, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return transport->envois.size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return toast().contains(u"Ticket imprimé."_s); })) << toast().toStdString();
    const QByteArray octets = transport->envois.at(0).octets;
    EXPECT_EQ(transport->envois.at(0).imprimante.nom, u"POS-58"_s);
    // The check is on raw printer bytes, where the accented capital of the title is the single
    // byte 0x90. The literal is cut after it because C is a hexadecimal digit and would otherwise
    // be read as part of the escape.
    for (const QByteArray &attendu : {QByteArray("Chez Awa"), QByteArray("BON D'\x90" "CHANGE"), QByteArray("Vente No 000012"),
                                      QByteArray("Riz x 1"), QByteArray("Awa"), QByteArray("Yao")})
        EXPECT_TRUE(octets.contains(attendu)) << attendu.toStdString();
}

TEST_F(RetourEcranTest, DetailSheetOpensAtSeventyPercentAndIsDraggedBetweenItsBounds)
{
    Async::launch(ouvrirDetailVente(fenetre.get(), *container, venteDeux()));
    Shared::Dialogue *dialogue = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Shared::Dialogue *>(w); d && d->isVisible() && d->findChild<VenteDetailSheet *>())
                dialogue = d;
        return dialogue != nullptr;
    }));
    // The card's geometry is read only once the event loop is idle, since a layout still in
    // progress would give a false height.
    ASSERT_TRUE(Testing::waitUntilIdle());
    QWidget *carte = dialogue->carte();
    const int hauteur = dialogue->height();
    EXPECT_NEAR(carte->height(), 0.7 * hauteur, 1);
    // QRect::bottom() is the last row inside the rectangle, so a card touching the lower edge ends
    // at the height minus one.
    EXPECT_EQ(carte->geometry().bottom(), hauteur - 1);

    // The events go straight to the dialogue and are handled before sendEvent returns, so the card
    // can be measured right after. With lacher at false the button stays down, and the height can
    // be read in the middle of a drag.
    const auto glisser = [&](QPoint depuis, QPoint vers, bool lacher) {
        QMouseEvent appui(QEvent::MouseButtonPress, depuis, dialogue->mapToGlobal(depuis), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialogue, &appui);
        QMouseEvent mouvement(QEvent::MouseMove, vers, dialogue->mapToGlobal(vers), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(dialogue, &mouvement);
        if (lacher) {
            QMouseEvent relache(QEvent::MouseButtonRelease, vers, dialogue->mapToGlobal(vers), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(dialogue, &relache);
        }
    };
    // The press lands 10 pixels below the card's top edge. That offset stays between pointer and
    // edge during the drag, which is why the targets below allow for it.
    const QPoint poignee(carte->width() / 2, carte->y() + 10);
    glisser(poignee, QPoint(poignee.x(), 0), true);
    EXPECT_NEAR(carte->height(), 0.92 * hauteur, 1) << "no higher than 92 %";
    EXPECT_TRUE(dialogue->isVisible());

    // The card has moved, so its grip is worked out again from the new position; the old point
    // would now fall lower down inside the card.
    const QPoint haut(carte->width() / 2, carte->y() + 10);
    // The pointer stops 10 pixels below the middle, which puts the top edge at the middle. In a
    // dialogue 800 high, the edge is at 400 and the card is 400 high, or 50 %, between the two
    // bounds.
    glisser(haut, QPoint(haut.x(), hauteur / 2 + 10), true);
    EXPECT_NEAR(carte->height(), hauteur - hauteur / 2, 2) << "let go where it is, no snap";
    EXPECT_TRUE(dialogue->isVisible());

    const QPoint milieu(carte->width() / 2, carte->y() + 10);
    // The pointer goes almost to the bottom, which would leave a card about 30 pixels high, but
    // the height stops at 40 %. The button is still held because letting go at this height closes
    // the sheet.
    glisser(milieu, QPoint(milieu.x(), hauteur - 20), false);
    EXPECT_NEAR(carte->height(), 0.4 * hauteur, 1) << "no lower than 40 %";
    QMouseEvent relache(QEvent::MouseButtonRelease, QPoint(milieu.x(), hauteur - 20), QPoint(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    const QPointer<Shared::Dialogue> garde(dialogue); // a closed sheet deletes itself
    QApplication::sendEvent(dialogue, &relache);
    // Either outcome counts as closed, deleted or just hidden, and the guard is tested for null
    // before it is used. The plain dialogue pointer must not be touched from here on.
    EXPECT_TRUE(waitUntil([&] { return !garde || !garde->isVisible(); })) << "dragged down to its minimum, it closes";
}

} // namespace
