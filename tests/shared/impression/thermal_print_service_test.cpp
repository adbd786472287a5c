/*
 * Drives the print service from end to end over fakes: a transport that records what it is sent, a
 * store, and a clock moved by hand. A print needs the printer saved for its role, main or bar, to
 * be found in the transport's list. The tests save printers, fill that list, start prints and
 * compare the recorded sends with bytes built by the ticket functions. Failures reach the caller
 * as an exception whose text is checked whole. The logo downloader is shared by the whole process,
 * so a test that sets it must reset it.
 */
#include "shared/impression/thermal_print_service.h"

#include "core/storage/secure_storage_service.h"
#include "framework/async/task.h"
#include "shared/impression/logo_ticket.h"
#include "shared/impression/ticket_escpos.h"
#include "shared/impression/tickets_documents.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using namespace Qt::StringLiterals;
using Kovalu::Platform::ImprimanteWindows;
using Kovalu::Platform::LiaisonWindows;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;
using Kovalu::Testing::waitUntilIdle;

namespace {

// Without a label the name serves as one. A test that gives both can tell which is used: the
// address is built from the name, the messages show the label.
ImprimanteWindows installee(const QString &nom, const QString &libelle = {})
{
    return {.liaison = LiaisonWindows::spouleur, .nom = nom, .libelle = libelle.isEmpty() ? nom : libelle};
}

TicketThermique ticket(const QString &texte)
{
    return {.lignes = {{.texte = texte}}};
}

// What became of a print started without waiting for it.
struct Issue {
    // Set last, so once it is true the message no longer changes.
    bool fini = false;
    std::optional<QString> message;
};

// Both parameters are taken by value because the coroutine may run on after the call returns, when
// references could dangle. Only the printer exception is caught: any other leaves fini false, and
// a test waiting for it does not succeed.
Async::Task<> suivre(Async::Task<> impression, std::shared_ptr<Issue> issue)
{
    try {
        co_await std::move(impression);
    } catch (const ImprimanteIndisponibleException &e) {
        issue->message = e.message();
    }
    issue->fini = true;
}

std::shared_ptr<Issue> lancer(Async::Task<> impression)
{
    // Shared with the coroutine, which can still write its result if the test has already
    // returned.
    auto issue = std::make_shared<Issue>();
    Async::launch(suivre(std::move(impression), issue));
    return issue;
}

class ThermalPrintServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    // Built from magasin, so it must be declared after it: members are initialised in declaration
    // order.
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(magasin);
    std::shared_ptr<Testing::FakeClock> horloge = std::make_shared<Testing::FakeClock>();

    // Gives a service with no memory of connected printers over the same transport and store,
    // which is what a restarted process would find.
    std::shared_ptr<ThermalPrintService> nouveauService()
    {
        return std::make_shared<ThermalPrintService>(transport, store, horloge);
    }
    void enregistrer(bool bar, const QString &nom, const QString &adresse)
    {
        await(PrinterSettingsStorage(store, bar).save(SavedPrinter{nom, adresse}));
    }
    // Waits for the print and turns its outcome into text. A print that goes through gives
    // "(imprimé)", so a missing failure shows up in the comparison. Other exceptions pass through
    // and fail the test.
    QString echec(Async::Task<> impression)
    {
        try {
            await(std::move(impression));
        } catch (const ImprimanteIndisponibleException &e) {
            return e.message();
        }
        return u"(imprimé)"_s;
    }
};

} // namespace

TEST_F(ThermalPrintServiceTest, MessagesQuandLImprimanteManque)
{
    auto service = nouveauService();
    EXPECT_EQ(echec(service->printTicket(ticket(u"A"_s))), u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."_s);
    EXPECT_EQ(echec(service->imprimer({{.texte = u"Bière"_s}}, true)),
              u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante du bar."_s);

    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    enregistrer(true, u"Bar"_s, u"66:22:B4:01:9C:3F"_s); // chosen on a phone
    // The test has put no printer in the transport's list, so the saved Windows address matches
    // nothing. The bar address is of another form altogether and asks for a new choice instead.
    EXPECT_EQ(echec(service->printTicket(ticket(u"A"_s))),
              u"Imprimante « POS-58 » introuvable sur cet ordinateur. Vérifiez qu'elle est allumée et branchée (ou appairée en Bluetooth)."_s);
    EXPECT_EQ(echec(service->imprimer({{.texte = u"Bière"_s}}, true)),
              u"Choisissez l'imprimante de cet ordinateur dans Paramètres, puis Imprimante du bar."_s);
    EXPECT_EQ(echec(service->printTextLines({u"Caisse"_s})),
              u"Imprimante injoignable. Vérifiez qu'elle est allumée ou configurez-la dans Paramètres."_s);

    // A Linux computer reads a Windows address as one of another kind of device.
    transport->systemeFaux = Platform::SystemeImprimantes::posix;
    EXPECT_EQ(echec(service->printTicket(ticket(u"A"_s))),
              u"Choisissez l'imprimante de cet ordinateur dans Paramètres, puis Imprimante."_s);
    // A damaged store counts as nothing saved.
    magasin->failReads = true;
    EXPECT_EQ(echec(service->printTicket(ticket(u"A"_s))), u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."_s);
    EXPECT_TRUE(transport->ecritures.isEmpty());
}

TEST_F(ThermalPrintServiceTest, DebrancheePuisRebranchee)
{
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    // The saved POS-58 must match the listed pos-58 despite the case, and even though another
    // printer comes first.
    transport->imprimantes = {installee(u"HP"_s), installee(u"pos-58"_s, u"Caisse POS"_s)};
    auto service = nouveauService();
    EXPECT_FALSE(service->isConnected()); // a new process knows no printer yet

    await(service->printTicket(ticket(u"Premier"_s)));
    EXPECT_TRUE(service->isConnected());
    ASSERT_EQ(transport->envois.size(), 1);
    EXPECT_EQ(transport->envois[0].imprimante, installee(u"pos-58"_s, u"Caisse POS"_s)); // the listed object
    EXPECT_EQ(transport->envois[0].octets, octetsTicket({{.texte = u"Premier"_s}}));

    // Unplugged: the transport's message, and the role is looked up again next time.
    transport->codes[u"windows:pos-58"_s] = 1801;
    EXPECT_EQ(echec(service->printTicket(ticket(u"Second"_s))),
              u"L'imprimante « Caisse POS » n'est plus installée dans Windows. Choisissez-la de nouveau dans Paramètres, puis Imprimante."_s);
    EXPECT_FALSE(service->isConnected());

    transport->codes.clear();
    // Counted after the failure, so a higher number later proves that the next print listed the
    // printers again instead of reusing the old one.
    const int listages = transport->listages;
    await(service->printTicket(ticket(u"Troisième"_s)));
    EXPECT_TRUE(service->isConnected());
    EXPECT_GT(transport->listages, listages);
    EXPECT_EQ(transport->envois.size(), 2);

    // Offline in the spooler, and a failure that is not the transport's own.
    transport->horsConnexion = {u"windows:pos-58"_s};
    EXPECT_EQ(echec(service->printTicket(ticket(u"Hors"_s))),
              u"L'imprimante « Caisse POS » est réglée sur « Utiliser l'imprimante hors connexion » dans Windows. Ouvrez sa file d'attente et décochez cette option."_s);
    transport->horsConnexion.clear();
    transport->panne = true;
    EXPECT_EQ(echec(service->printTicket(ticket(u"Panne"_s))),
              u"Windows n'a pas pu envoyer le ticket à « Caisse POS ». Vérifiez qu'elle est allumée et branchée."_s);
    EXPECT_FALSE(service->isConnected());

    // Another process starts knowing no printer.
    EXPECT_FALSE(nouveauService()->isConnected());
}

TEST_F(ThermalPrintServiceTest, DemarrageEtLogoIntrouvable)
{
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    enregistrer(true, u"Bar"_s, u"com:COM6"_s);
    transport->imprimantes = {installee(u"POS-58"_s), {.liaison = LiaisonWindows::portCom, .nom = u"COM6"_s, .libelle = u"MTP-II"_s}};
    auto service = nouveauService();
    await(service->reconnecterAuDemarrage());
    EXPECT_TRUE(service->isConnected(false));
    EXPECT_TRUE(service->isConnected(true));
    EXPECT_TRUE(await(service->aUneImprimanteBar()));

    LogoTicket::definirTelechargeur([](const QString &) -> Async::Task<std::optional<QByteArray>> {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine.
        // Without it the exception would leave the call itself before a task existed.
        throw std::runtime_error("réseau coupé");
        co_return std::nullopt;
    });
    // A logo that cannot be fetched must not stop the ticket: it goes out with the same bytes as
    // one without a logo.
    await(service->printTicket({.lignes = {{.texte = u"Logo"_s}}, .logoUrl = u"https://exemple.ci/logo.png"_s}));
    // An empty function replaces the throwing downloader, which would otherwise stay in place for
    // the tests that follow.
    LogoTicket::definirTelechargeur({});
    ASSERT_EQ(transport->envois.size(), 1);
    EXPECT_EQ(transport->envois[0].octets, octetsTicket({{.texte = u"Logo"_s}}));

    magasin->failReads = true;
    EXPECT_FALSE(await(service->aUneImprimanteBar()));
    // Startup has no user action to answer to, so an unreadable store must pass without an
    // exception.
    EXPECT_NO_THROW(await(nouveauService()->reconnecterAuDemarrage()));
}

TEST_F(ThermalPrintServiceTest, ChaqueDocumentSurLImprimanteDeSonRole)
{
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    enregistrer(true, u"Bar"_s, u"windows:BAR-80"_s);
    // Listed in the reverse order of the roles, so taking the first printer for the main role
    // would fail the test.
    transport->imprimantes = {installee(u"BAR-80"_s), installee(u"POS-58"_s)};
    auto service = nouveauService();

    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    // The captured png lives in the lambda, not in the coroutine, so the downloader has to stay
    // set until the receipt has been awaited.
    LogoTicket::definirTelechargeur([png](const QString &) -> Async::Task<std::optional<QByteArray>> { co_return png; });

    Shared::Documents::RecuPaiementDonnees recu{.boutique = {.nom = u"Chez Awa"_s, .logoUrl = u"https://exemple.ci/recu-logo.png"_s},
                                        .nom = u"Koffi"_s,
                                        .montant = 5000,
                                        .reste = 2500,
                                        .date = horloge->now()};
    Shared::Documents::BonRetourDonnees bon{.boutique = {.nom = u"Chez Awa"_s}, .date = horloge->now(), .montant = 1500,
                                    .lignes = {{.libelle = u"Savon"_s, .quantite = 1, .prixUnitaire = 1500}},
                                    .numeroVente = u"000042"_s};
    await(service->printRecuPaiement(recu));
    await(service->printBonRetour(bon));
    await(service->printTest(true, u"Chez Awa"_s));
    await(service->printTextLines({u"Caisse du jour"_s, u"Total 12 000 F"_s}));
    LogoTicket::definirTelechargeur({});

    ASSERT_EQ(transport->envois.size(), 4);
    const auto logo = LogoTicket::depuisOctets(png);
    // Required before comparing: with no logo on either side, the receipt would match without
    // proving that its logo was printed.
    ASSERT_TRUE(logo);
    EXPECT_EQ(transport->envois[0].octets, octetsTicket(lignesRecuPaiementThermique(recu), logo));
    EXPECT_EQ(transport->envois[1].octets, octetsTicket(lignesBonRetourThermique(bon)));
    // The ticket carries the time, which matches only because the fake clock has not moved since
    // the print.
    EXPECT_EQ(transport->envois[2].octets, octetsTicket(lignesTicketTest(u"Chez Awa"_s, true, horloge->now())));
    TicketEscPos lignes;
    lignes.init();
    lignes.plainLine(u"Caisse du jour"_s);
    lignes.plainLine(u"Total 12 000 F"_s);
    lignes.end();
    EXPECT_EQ(transport->envois[3].octets, lignes.bytes());
    EXPECT_EQ(transport->envois[2].imprimante.nom, u"BAR-80"_s);
    for (const int i : {0, 1, 3})
        EXPECT_EQ(transport->envois[i].imprimante.nom, u"POS-58"_s) << i;
}

TEST_F(ThermalPrintServiceTest, UneSeuleFileSansMelange)
{
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    enregistrer(true, u"Bar"_s, u"windows:BAR-80"_s);
    transport->imprimantes = {installee(u"POS-58"_s), installee(u"BAR-80"_s)};
    auto service = nouveauService();
    const QList<LigneThermique> longues{{.texte = u"Une ligne assez longue pour plusieurs morceaux"_s}, {.texte = u"Et une autre"_s}};

    // Both prints start before either is awaited, on two printers. parTravail must give two whole
    // tickets in launch order, with no piece of one inside the other.
    auto recu = lancer(service->printTicket({.lignes = longues}));
    auto bon = lancer(service->imprimer({{.texte = u"Deux bières, un jus de bissap bien frais"_s}}, true));
    ASSERT_TRUE(waitUntil([&] { return recu->fini && bon->fini; }));
    EXPECT_FALSE(recu->message);
    EXPECT_FALSE(bon->message);
    EXPECT_EQ(transport->parTravail(),
              (QList<QByteArray>{octetsTicket(longues), octetsTicket({{.texte = u"Deux bières, un jus de bissap bien frais"_s}})}));
}

TEST_F(ThermalPrintServiceTest, LEnvoiBloqueEstArreteAvantLeSuivant)
{
    enregistrer(false, u"COM5"_s, u"com:COM5"_s);
    transport->imprimantes = {{.liaison = LiaisonWindows::portCom, .nom = u"COM5"_s, .libelle = u"COM5"_s}};
    auto service = nouveauService();
    ASSERT_TRUE(await(service->ensureConnected()));

    transport->bloquer = true;
    auto bloque = lancer(service->printTicket(ticket(u"Bloqué"_s)));
    ASSERT_TRUE(waitUntil([&] { return transport->bloqueEnCours; }));
    auto suivant = lancer(service->printTicket(ticket(u"Suivant"_s)));
    // Pending work settles before the clock moves, otherwise time could advance before the service
    // has started to wait on it.
    ASSERT_TRUE(waitUntilIdle()) << "the next ticket waits behind the blocked one";

    // 59 seconds change nothing; one more makes 60 and the write is asked to stop.
    horloge->advance(std::chrono::seconds(59));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(bloque->fini);
    EXPECT_EQ(transport->annulations, 0);

    horloge->advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitUntil([&] { return transport->annulations == 1; }));
    // The write was asked to stop but has not ended: nothing else reaches the device meanwhile.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_FALSE(bloque->fini);
    EXPECT_FALSE(suivant->fini);
    EXPECT_TRUE(transport->ecritures.isEmpty());

    // Ends the blocked write. Only now can the first print report its failure and the second one
    // go out.
    transport->finDuBlocage.setValue();
    ASSERT_TRUE(waitUntil([&] { return bloque->fini && suivant->fini; }));
    EXPECT_EQ(bloque->message,
              u"L'imprimante ne répond pas sur COM5. Vérifiez qu'elle est allumée, proche de l'ordinateur, et qu'aucun autre logiciel n'utilise ce port."_s);
    // The failed send dropped the role; the next print found the port again and went out whole.
    EXPECT_FALSE(suivant->message);
    ASSERT_EQ(transport->envois.size(), 1);
    EXPECT_EQ(transport->envois[0].octets, octetsTicket({{.texte = u"Suivant"_s}}));
}

TEST_F(ThermalPrintServiceTest, ListeTrieeEtVideEnCasDEchec)
{
    transport->imprimantes = {installee(u"Microsoft Print to PDF"_s), installee(u"HP"_s), installee(u"POS-80"_s)};
    auto service = nouveauService();
    const auto liste = await(service->listerImprimantesWindows());
    // Three printers go in and two come out, with POS-80, given last, in front.
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].nom, u"POS-80"_s);
    // A failed listing gives an empty list, not an exception.
    transport->echecListe = true;
    EXPECT_TRUE(await(service->listerImprimantesWindows()).isEmpty());
}
