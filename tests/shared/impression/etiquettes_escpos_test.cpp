// The strip of labels on the receipt printer: the bytes of two labels against a hand-made fixture
// (the bars worked out from the EAN-13 tables, not by the encoder), and the print service's way
// to the printer.
#include "core/storage/secure_storage_service.h"
#include "shared/impression/etiquettes_escpos.h"
#include "shared/impression/saved_printer.h"
#include "shared/impression/thermal_print_service.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/fixture_hex.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using namespace Qt::StringLiterals;

namespace {

// The fixture holds the bytes of this label printed twice, so changing the name, the code or the
// price here breaks both comparisons with it.
const EtiquetteProduit kCreme{u"Crème de karité pure 250 ml, pot en verre"_s, u"3017620422003"_s, 1500};

} // namespace

TEST(EtiquettesEscPos, DeuxEtiquettesOctetPourOctet)
{
    TicketEscPos ticket;
    ticket.init();
    ecrireEtiquettesEscPos(ticket, {kCreme, kCreme});
    ticket.end();
    const QByteArray attendu = Testing::fixtureHex("tests/shared/fixtures/etiquettes_deux.hex");
    // The fixture's length is checked first, so a truncated file stops the test before the byte
    // comparison: 7 + 2 × 4407 + 42 + 7 = 8870. The separator counts once because it stands
    // between the two labels.
    ASSERT_EQ(attendu.size(), 7 + 2 * (42 + 3 + 4328 + 17 + 17) + 42 + 7); // init, labels, separator, end
    EXPECT_EQ(ticket.bytes().toHex(' '), attendu.toHex(' '));
}

TEST(EtiquettesEscPos, OneLabelHasNoSeparatorAndABadCodeFails)
{
    TicketEscPos ticket;
    ecrireEtiquettesEscPos(ticket, {{u"Savon"_s, u"ABC-12"_s, 250}});
    EXPECT_FALSE(ticket.bytes().contains("- - -"));
    // The literal is cut after \x01 because a hex escape swallows the hex digits that follow it,
    // and "250" would join the number. ESC a 1 centres, ESC E 1 and ESC E 0 turn bold on and off.
    // Without a call to end(), the price line is the last thing written.
    EXPECT_TRUE(ticket.bytes().endsWith("\x1B\x61\x01\x1B\x45\x01" "250 F\n\x1B\x45\x00"_ba));

    TicketEscPos autre;
    // A code need not have 13 digits, as ABC-12 shows, but one with characters like é and € makes
    // the call throw to its caller.
    EXPECT_ANY_THROW(ecrireEtiquettesEscPos(autre, {{u"Savon"_s, u"café€"_s, 250}}));
}

TEST(EtiquettesEscPos, ServiceSendsTheStripToTheTicketsPrinter)
{
    auto transport = std::make_shared<Testing::FakePrinterTransport>();
    auto store = std::make_shared<Core::SecureStorageService>(std::make_shared<Testing::FakeSecureStorage>());
    ThermalPrintService service(transport, store, std::make_shared<Testing::FakeClock>());

    // No printer chosen: the service's message, nothing sent.
    try {
        Testing::await(service.imprimerEtiquettes({kCreme}));
        ADD_FAILURE() << "printed without a printer";
    } catch (const ImprimanteIndisponibleException &e) {
        EXPECT_EQ(e.message(), u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."_s);
    }
    EXPECT_TRUE(transport->envois.isEmpty());

    // The printer is saved after the service was built, so the service has to look it up when it
    // prints. The false picks the tickets role, and the address joins the link and the name of the
    // printer listed below.
    Testing::await(PrinterSettingsStorage(store, false).save(SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    transport->imprimantes = {{.liaison = Platform::LiaisonWindows::spouleur, .nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
    Testing::await(service.imprimerEtiquettes({kCreme, kCreme}));
    ASSERT_EQ(transport->envois.size(), 1);
    EXPECT_EQ(transport->envois[0].octets, Testing::fixtureHex("tests/shared/fixtures/etiquettes_deux.hex"));
}
