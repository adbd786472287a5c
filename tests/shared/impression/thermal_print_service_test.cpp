// Until printers are built, the print service knows none: nothing is connected or saved, and a
// receipt print fails with the message the receipt dialog shows, never as a silent success.
#include "shared/impression/thermal_print_service.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using Kovalu::Testing::await;

TEST(ThermalPrintService, KnowsNoPrinterAndRefusesToPrint)
{
    ThermalPrintService service;
    EXPECT_FALSE(service.isConnected());
    EXPECT_FALSE(service.isConnected(true));
    EXPECT_FALSE(await(service.savedPrinter()));
    await(service.reconnecterAuDemarrage());
    try {
        await(service.printTicket({.lignes = {{.texte = QStringLiteral("TOTAL")}}}));
        ADD_FAILURE() << "printing without a printer must fail";
    } catch (const ImprimanteIndisponibleException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."));
    }
    EXPECT_FALSE(service.isConnected());
}
