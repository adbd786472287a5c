// The printer page on the fake transport: the listing as the user sees it, the choice refused for
// a printer of the other role, the saved printer's card, and silence once the page is left.
#include "shared/impression/printer_config_screen.h"

#include "core/horloge.h"
#include "core/imprimantes.h"
#include "core/storage/secure_storage_provider.h"
#include "shared/app_snackbar.h"
#include "shared/impression/printer_config_state.h"
#include "shared/impression/ticket_escpos.h"
#include "shared/impression/tickets_documents.h"
#include "support/captures.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QLabel>
#include <QPushButton>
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
using Kovalu::Testing::toast;

namespace {

// The name serves as the label too, as for a printer queue installed in Windows. The port shows up
// in the saved printer's description, so a test that reads "port USB001" depends on this default.
ImprimanteWindows installee(const QString &nom, const QString &pilote = {}, const QString &port = u"USB001"_s)
{
    return {.liaison = LiaisonWindows::spouleur, .nom = nom, .libelle = nom, .port = port, .pilote = pilote};
}

const ImprimanteWindows kPos58 = installee(u"POS-58"_s, u"POS-58 Printer"_s);
// An ordinary office printer: real, but not taken for a ticket printer, so the page keeps it
// behind the button that shows the other devices.
const ImprimanteWindows kBureau = installee(u"HP LaserJet 400"_s, u"HP Universal"_s, u"IP_192.168.1.20"_s);
// Here name and label differ: COM6 goes into the address "com:COM6", while the user reads MTP-II.
// The bluetooth flag gives the description "Bluetooth · COM6", without the long port text.
const ImprimanteWindows kMtp{.liaison = LiaisonWindows::portCom, .nom = u"COM6"_s, .libelle = u"MTP-II"_s,
                             .port = u"Lien série sur Bluetooth standard (COM6)"_s, .bluetooth = true};

// Runs the real page, notifiers, service and storage code over fakes for the transport, the secure
// store and the clock. Each test scripts the transport, opens a page, clicks its buttons by object
// name and waits for the toast or the widget that shows the outcome.
class PrinterConfigScreenTest : public ::testing::Test {
protected:
    // The test and the container share these three fakes, so a change made here in the middle of a
    // test is what the open page meets on its next command.
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::FakeClock> horloge = std::make_shared<Testing::FakeClock>();
    // Only the lowest layer is replaced, so saving and loading go through the real storage
    // service. The casts give each override the interface type its provider holds. The shop name
    // is fixed because it is printed on the test ticket.
    State::ProviderContainer container{std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(std::shared_ptr<Platform::SecureStorage>(magasin)),
        Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(horloge)),
        nomBoutiqueTicketTestProvider.overrideWithValue(std::optional<QString>(u"Chez Awa"_s)),
    }};
    // Declared after the container, so it is destroyed first: the pages are its children and refer
    // to the container, which must still exist when they go.
    QWidget fenetre;

    PrinterConfigScreenTest()
    {
        fenetre.resize(1100, 800);
        fenetre.show();
        // The snackbar is shared by the whole process, so a message left by an earlier test would
        // satisfy the next wait for a toast.
        Shared::AppSnackbar::masquer();
    }
    ~PrinterConfigScreenTest() override { Shared::AppSnackbar::masquer(); }

    void enregistrer(bool bar, const QString &nom, const QString &adresse)
    {
        // Writes straight to the store, past the notifier. A role whose state is already built
        // does not learn of it this way, and the capture test invalidates the providers after such
        // a write.
        await(PrinterSettingsStorage(container.read(Core::secureStorageProvider), bar).save(SavedPrinter{nom, adresse}));
    }
    std::optional<SavedPrinter> enregistree(bool bar)
    {
        // Reads the store and not the page, so a test can tell what was really saved from what is
        // displayed; the result is empty when the role has no printer.
        return await(PrinterSettingsStorage(container.read(Core::secureStorageProvider), bar).load());
    }
    // The page with its listing shown.
    PrinterConfigScreen *ouvrir(bool bar, QSize taille = {1100, 800})
    {
        fenetre.resize(taille);
        auto *page = new PrinterConfigScreen(container, bar, &fenetre);
        page->setGeometry(fenetre.geometry());
        page->show();
        // The list block must be there and the loading mark gone, since the listing ends after the
        // page is shown. A fatal ASSERT is not possible in a function that returns a value. A test
        // that holds the listing back has to create its page itself, or this wait would time out.
        EXPECT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"blocListe"_s) && !page->findChild<QWidget *>(u"chargementListe"_s); }));
        return page;
    }
    static QString texte(QWidget *page, const QString &nom)
    {
        auto *label = page->findChild<QLabel *>(nom);
        // A missing label reads as an empty text, so a comparison with the expected words fails
        // without a crash. Tests that need a label to be absent look for the widget instead.
        return label ? label->text() : QString();
    }
    // Null when the button is absent, which the tests use to check that it is not offered; a test
    // that clicks has to know it exists.
    static QAbstractButton *bouton(QWidget *page, const QString &nom) { return page->findChild<QAbstractButton *>(nom); }
    // The rows' labels, top to bottom.
    static QStringList lignes(QWidget *page)
    {
        QStringList libelles;
        auto *liste = page->findChild<QWidget *>(u"listeImprimantes"_s);
        if (!liste)
            return libelles;
        // The rows are recognised by the prefix of their object name, which is followed by the
        // printer's address. Other buttons inside the list are skipped.
        for (auto *ligne : liste->findChildren<QAbstractButton *>())
            if (ligne->objectName().startsWith(u"imprimante:"_s))
                libelles << ligne->findChild<QLabel *>(u"libelle"_s)->text();
        return libelles;
    }
};

} // namespace

TEST_F(PrinterConfigScreenTest, LesImprimantesDeTicketsDAbordPuisTousLesAppareils)
{
    // The ticket printer is given last on purpose, so its first place on the page comes from the
    // page's sorting and not from the transport's order.
    transport->imprimantes = {kBureau, installee(u"Microsoft Print to PDF"_s, u"Microsoft Print To PDF"_s, u"PORTPROMPT:"_s), kPos58};
    auto *page = ouvrir(false);
    EXPECT_EQ(page->windowTitle(), u"Imprimante"_s);
    EXPECT_TRUE(page->findChild<QWidget *>(u"etapes"_s));
    EXPECT_FALSE(page->findChild<QWidget *>(u"noteBar"_s));
    EXPECT_EQ(texte(page, u"titreListe"_s), u"Imprimantes de cet ordinateur"_s);
    EXPECT_EQ(texte(page, u"etape2"_s),
              u"Imprimante USB : branchez le câble et installez le pilote livré avec l'imprimante (souvent « POS-58 » ou « POS-80 »). Elle apparaît ensuite dans « Imprimantes et scanners » de Windows."_s);
    EXPECT_EQ(lignes(page), QStringList{u"POS-58"_s});
    ASSERT_TRUE(bouton(page, u"afficherTous"_s));
    // Two devices are held back but only one is counted: the PDF printer is virtual and stays out,
    // even from the full list checked below.
    EXPECT_EQ(bouton(page, u"afficherTous"_s)->text(), u"Afficher tous les appareils (1 de plus)"_s);
    EXPECT_EQ(texte(page, u"consigneListe"_s), u"Choisissez l'imprimante de tickets dans la liste."_s);
    Testing::capture(*page, u"imprimante_tickets_aucune_bureau"_s);

    bouton(page, u"afficherTous"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return lignes(page).size() == 2; }));
    EXPECT_EQ(lignes(page), (QStringList{u"POS-58"_s, u"HP LaserJet 400"_s}));
    EXPECT_FALSE(bouton(page, u"afficherTous"_s));
}

TEST_F(PrinterConfigScreenTest, SeulementDesImprimantesVirtuelles)
{
    transport->imprimantes = {installee(u"Microsoft Print to PDF"_s, u"Microsoft Print To PDF"_s, u"PORTPROMPT:"_s),
                              installee(u"Fax"_s, u"Microsoft Shared Fax Driver"_s, u"SHRFAX:"_s)};
    auto *page = ouvrir(true);
    EXPECT_EQ(page->windowTitle(), u"Imprimante du bar"_s);
    EXPECT_EQ(texte(page, u"noteBar"_s),
              u"Les bons des boissons sortent sur cette imprimante, ceux des plats sur l’imprimante des tickets. Sans imprimante du bar, tout sort sur la même."_s);
    EXPECT_TRUE(page->findChild<QWidget *>(u"aucuneImprimante"_s));
    // With nothing but virtual printers there is nothing more to reveal, so the page shows its
    // empty notice without the button.
    EXPECT_FALSE(bouton(page, u"afficherTous"_s));
    EXPECT_EQ(texte(page, u"etape2"_s),
              u"Imprimante USB : branchez le câble et installez son pilote. Imprimante Bluetooth : appairez-la dans les paramètres Bluetooth de Windows (code souvent 0000 ou 1234)."_s);
    Testing::capture(*page, u"imprimante_bar_aucune_bureau"_s);
}

TEST_F(PrinterConfigScreenTest, UneImprimanteNeSertPasLesDeuxRoles)
{
    transport->imprimantes = {kPos58, kMtp};
    // Saved in lower case while the listing says POS-58: the check between the two roles has to
    // ignore case, or one printer could be given both.
    enregistrer(false, u"POS-58"_s, u"windows:pos-58"_s);
    auto *bar = ouvrir(true);
    bouton(bar, u"imprimante:windows:POS-58"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Cette imprimante est déjà celle des tickets. Choisissez l'imprimante posée au bar."_s);
    EXPECT_FALSE(enregistree(true));

    // The old message has to go before the next click, otherwise the wait for a non-empty toast
    // would end at once on the previous answer.
    Shared::AppSnackbar::masquer();
    bouton(bar, u"imprimante:com:COM6"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Imprimante « MTP-II » choisie. Imprimez un ticket test pour vérifier."_s);
    // The label becomes the saved name and the link with the port name becomes the address, the
    // part that finds the printer again.
    EXPECT_EQ(enregistree(true), (SavedPrinter{u"MTP-II"_s, u"com:COM6"_s}));
    ASSERT_TRUE(waitUntil([&] { return bar->findChild<QWidget *>(u"carteImprimante"_s); }));
    EXPECT_EQ(texte(bar, u"statutImprimante"_s), u"Trouvée dans Windows"_s);
    EXPECT_EQ(texte(bar, u"descriptionImprimante"_s), u"Bluetooth · COM6"_s);
    EXPECT_TRUE(bouton(bar, u"imprimante:com:COM6"_s)->findChild<QWidget *>(u"coche"_s));
    // The button to search again is offered for a printer that was not found; this one is
    // connected.
    EXPECT_FALSE(bouton(bar, u"chercherDeNouveau"_s));
    Testing::capture(*bar, u"imprimante_bar_connectee_bureau"_s);
    bar->accept();

    Shared::AppSnackbar::masquer();
    // Gives the tickets role a recognisable printer, so the last check can show that a refused
    // choice leaves the earlier one in place.
    enregistrer(false, u"Autre"_s, u"windows:Autre"_s);
    auto *tickets = ouvrir(false);
    bouton(tickets, u"imprimante:com:COM6"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Cette imprimante est déjà celle du bar. Oubliez-la d'abord dans « Imprimante du bar »."_s);
    EXPECT_EQ(enregistree(false), (SavedPrinter{u"Autre"_s, u"windows:Autre"_s}));
}

TEST_F(PrinterConfigScreenTest, ImprimanteEnregistreeIntrouvablePuisRetrouvee)
{
    // The saved printer is missing from the listing. Its card is still drawn from the saved name,
    // but without a description.
    transport->imprimantes = {kBureau};
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    auto *page = ouvrir(false);
    EXPECT_EQ(texte(page, u"nomImprimante"_s), u"POS-58"_s);
    EXPECT_EQ(texte(page, u"statutImprimante"_s), u"Introuvable"_s);
    EXPECT_FALSE(page->findChild<QLabel *>(u"descriptionImprimante"_s));
    EXPECT_EQ(texte(page, u"titreListe"_s), u"Changer d'imprimante"_s);
    ASSERT_TRUE(bouton(page, u"chercherDeNouveau"_s));
    Testing::capture(*page, u"imprimante_tickets_introuvable_bureau"_s);
    // A second page is opened in a narrow window for the capture only; the steps that follow go on
    // with the first one.
    Testing::capture(*ouvrir(false, {420, 800}), u"imprimante_tickets_introuvable_etroit"_s);

    bouton(page, u"chercherDeNouveau"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Imprimante introuvable. Vérifiez qu'elle est allumée et branchée (ou appairée en Bluetooth)."_s);

    Shared::AppSnackbar::masquer();
    transport->imprimantes = {kBureau, kPos58};
    bouton(page, u"chercherDeNouveau"_s)->click();
    // Waits for the exact text, since only this message proves that the new search succeeded.
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Imprimante retrouvée."_s; }));
    // The card and the list are refreshed separately, so both are awaited. One row is expected
    // although two printers are listed, because the office printer stays hidden.
    ASSERT_TRUE(waitUntil([&] { return texte(page, u"statutImprimante"_s) == u"Trouvée dans Windows"_s && lignes(page).size() == 1; }));
    EXPECT_EQ(texte(page, u"descriptionImprimante"_s), u"Installée dans Windows · port USB001"_s);

    Shared::AppSnackbar::masquer();
    bouton(page, u"imprimerTest"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Ticket de test envoyé à l'imprimante."_s);
    ASSERT_EQ(transport->envois.size(), 1);
    // The expected ticket is rebuilt with the fixture's shop name and the fake clock, which the
    // page uses too, so the printed time matches to the byte.
    EXPECT_EQ(transport->envois[0].octets, octetsTicket(lignesTicketTest(u"Chez Awa"_s, false, horloge->now())));

    Shared::AppSnackbar::masquer();
    // The code is scripted for this address alone. Refused access is reported in its own words,
    // but it moves the card to "Introuvable" just as a missing printer does, although the printer
    // is still listed.
    transport->codes[u"windows:POS-58"_s] = 5;
    bouton(page, u"imprimerTest"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Windows refuse l'accès à l'imprimante « POS-58 »."_s);
    ASSERT_TRUE(waitUntil([&] { return texte(page, u"statutImprimante"_s) == u"Introuvable"_s; }));

    Shared::AppSnackbar::masquer();
    bouton(page, u"oublier"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return toast() == u"Imprimante oubliée."_s; }));
    EXPECT_FALSE(enregistree(false));
    // With no printer saved any more, the page goes back to the installation steps it shows on
    // first use.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget *>(u"etapes"_s); }));
}

TEST_F(PrinterConfigScreenTest, AdresseDUnTelephone)
{
    transport->imprimantes = {kPos58};
    // A Bluetooth hardware address without a link prefix such as "windows:" or "com:" is what a
    // phone saves. The computer cannot use it, so the card asks for another choice even though a
    // ticket printer is listed.
    enregistrer(true, u"Imprimante bar"_s, u"66:22:B4:01:9C:3F"_s);
    auto *page = ouvrir(true);
    EXPECT_EQ(texte(page, u"descriptionImprimante"_s), u"Imprimante d’un téléphone : choisissez celle de l’ordinateur"_s);
    EXPECT_EQ(texte(page, u"statutImprimante"_s), u"Introuvable"_s);
    Testing::capture(*page, u"imprimante_bar_telephone_bureau"_s);
}

TEST_F(PrinterConfigScreenTest, CapturesEtroitesEtConnectees)
{
    transport->imprimantes = {kPos58, kMtp, kBureau};
    Testing::capture(*ouvrir(false, {420, 800}), u"imprimante_tickets_aucune_etroit"_s);
    Testing::capture(*ouvrir(true, {420, 800}), u"imprimante_bar_aucune_etroit"_s);
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    enregistrer(true, u"MTP-II"_s, u"com:COM6"_s);
    // The order matters: the service first finds the printers just saved, then the states are
    // invalidated. A new build reads what the service knows without searching, so invalidating
    // first could show both printers as not found.
    await(container.read(thermalPrintServiceProvider)->reconnecterAuDemarrage());
    container.invalidate(printerConfigProvider);
    container.invalidate(printerConfigBarProvider);
    auto *tickets = ouvrir(false, {420, 800});
    ASSERT_TRUE(waitUntil([&] { return texte(tickets, u"statutImprimante"_s) == u"Trouvée dans Windows"_s; }));
    Testing::capture(*tickets, u"imprimante_tickets_connectee_etroit"_s);
    Testing::capture(*ouvrir(false), u"imprimante_tickets_connectee_bureau"_s);
    Testing::capture(*ouvrir(true, {420, 800}), u"imprimante_bar_connectee_etroit"_s);
    enregistrer(true, u"Bar"_s, u"windows:BAR-80"_s);
    // The service still holds the bar printer connected above. Dropping that link before the state
    // is rebuilt lets the card show the newly saved BAR-80, which is not listed, as not found.
    container.read(thermalPrintServiceProvider)->disconnect(true);
    container.invalidate(printerConfigBarProvider);
    Testing::capture(*ouvrir(true), u"imprimante_bar_introuvable_bureau"_s);
    Testing::capture(*ouvrir(true, {420, 800}), u"imprimante_bar_introuvable_etroit"_s);
}

TEST_F(PrinterConfigScreenTest, RienNEstDitApresAvoirQuitteLaPage)
{
    transport->imprimantes = {kPos58};
    enregistrer(false, u"POS-58"_s, u"windows:POS-58"_s);
    auto *page = ouvrir(false);

    // A test print left hanging, then the page closed.
    transport->bloquer = true;
    bouton(page, u"imprimerTest"_s)->click();
    // The page may only be closed once the print has really reached the transport; closing it
    // sooner would not test a job in flight.
    ASSERT_TRUE(waitUntil([&] { return transport->bloqueEnCours; }));
    EXPECT_EQ(bouton(page, u"imprimerTest"_s)->text(), u"Impression…"_s);
    // The button stays disabled while the ticket is being sent, so a second click cannot print it
    // twice.
    EXPECT_FALSE(bouton(page, u"imprimerTest"_s)->isEnabled());
    page->accept();
    // Lets delays of up to a minute on the fake clock run out with the page already closed, before
    // the held print is released.
    horloge->advance(std::chrono::seconds(60));
    transport->finDuBlocage.setValue();
    ASSERT_TRUE(waitUntil([&] { return !transport->bloqueEnCours; }));
    // That nothing was said can only be judged once the remaining work is done; an earlier check
    // would pass before a late message had its chance.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(toast().isEmpty());

    // A listing still running when the page is closed.
    transport->retenirListes = true;
    // Earlier pages have already listed the printers, so the test waits for the count to rise
    // above this value to know that the new page's own listing has begun.
    const int listages = transport->listages;
    // Created directly because ouvrir waits for the end of the listing, which is being held back
    // here.
    auto *choix = new PrinterConfigScreen(container, false, &fenetre);
    choix->show();
    ASSERT_TRUE(waitUntil([&] { return transport->listages > listages; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(choix->findChild<QWidget *>(u"chargementListe"_s)) << "the listing is still running";
    // Refreshing is disabled while a listing runs, so two of them cannot overlap from this button.
    EXPECT_FALSE(bouton(choix, u"actualiser"_s)->isEnabled());
    choix->accept();
    // The listing ends after the page was closed, and its result must reach neither a widget nor
    // the snackbar.
    transport->libererListes.setValue();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(toast().isEmpty());
}

TEST_F(PrinterConfigScreenTest, SurUneCaisseLinuxLesTextesNeParlentPasDeWindows)
{
    transport->systemeFaux = Platform::SystemeImprimantes::posix;
    // For a CUPS queue the name and the label differ: POS80 goes into the address, the longer
    // label is what the user reads and what is saved as the printer's name.
    const ImprimanteWindows file{.liaison = LiaisonWindows::cups, .nom = u"POS80"_s, .libelle = u"POS-80 de la caisse"_s,
                                 .port = u"usb://Unknown/Printer"_s, .pilote = u"Local Raw Printer"_s};
    const ImprimanteWindows serie{.liaison = LiaisonWindows::serie, .nom = u"/dev/ttyUSB0"_s, .libelle = u"USB Serial"_s};
    transport->imprimantes = {file, serie};
    auto *page = ouvrir(false);
    for (const auto *nom : {"etape2", "etape3"})
        EXPECT_FALSE(texte(page, QString::fromLatin1(nom)).contains(u"Windows"_s)) << nom;
    // The serial device has no driver to recognise it by, yet it is listed at once beside the
    // queue, without asking for the other devices.
    EXPECT_EQ(lignes(page), (QStringList{u"POS-80 de la caisse"_s, u"USB Serial"_s}));
    Testing::capture(*page, u"imprimante_tickets_linux_bureau"_s);

    bouton(page, u"imprimante:cups:POS80"_s)->click();
    // The same state reads "Trouvée dans Windows" on a Windows till; the words follow the system
    // that the transport reports.
    ASSERT_TRUE(waitUntil([&] { return texte(page, u"statutImprimante"_s) == u"Trouvée sur cet ordinateur"_s; }));
    EXPECT_EQ(texte(page, u"descriptionImprimante"_s), u"Installée sur cet ordinateur"_s);
    EXPECT_EQ(enregistree(false), (SavedPrinter{u"POS-80 de la caisse"_s, u"cups:POS80"_s}));

    Shared::AppSnackbar::masquer();
    // The queue disappears from the transport but the page is not refreshed, so the serial row is
    // still there to click. The address keeps the whole device path after "serie:".
    transport->imprimantes = {serie};
    bouton(page, u"imprimante:serie:/dev/ttyUSB0"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
    EXPECT_EQ(toast(), u"Imprimante « USB Serial » choisie. Imprimez un ticket test pour vérifier."_s);
}
