// The printer settings' state for each role, on the fake transport: what is saved, whether it was
// found, and how each command moves it.
#include "shared/impression/printer_config_state.h"

#include "core/horloge.h"
#include "core/imprimantes.h"
#include "core/storage/secure_storage_provider.h"
#include "framework/state/await_value.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using namespace Qt::StringLiterals;
using Kovalu::Platform::ImprimanteWindows;
using Kovalu::Platform::LiaisonWindows;
using Kovalu::Testing::await;

namespace {

// Drives the notifiers without a page: a test calls a command, then compares three views that must
// agree, namely the provider's state, the saved printer and the service's connection. The fakes
// stay reachable, so a test can change the listing or make a write fail between two commands.
class PrinterConfigStateTest : public ::testing::Test {
protected:
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Testing::FakeClock> horloge = std::make_shared<Testing::FakeClock>();
    State::ProviderContainer container{std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(std::shared_ptr<Platform::SecureStorage>(magasin)),
        Core::printerTransportProvider.overrideWithValue(std::shared_ptr<Platform::PrinterTransport>(transport)),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(horloge)),
    }};

    PrinterConfigState etat(bool bar)
    {
        // Waits for the provider's first build. The tests call this before their first command, so
        // the command acts on a loaded state.
        return await(State::awaitValue(container, bar ? printerConfigBarProvider : printerConfigProvider));
    }
    PrinterConfigNotifier &notifier(bool bar)
    {
        return container.read(bar ? printerConfigBarProvider.notifier() : printerConfigProvider.notifier());
    }
    std::optional<SavedPrinter> enregistree(bool bar)
    {
        // Goes to the store and not through the provider, so a state that changed without being
        // saved is noticed.
        return await(PrinterSettingsStorage(container.read(Core::secureStorageProvider), bar).load());
    }
};

const ImprimanteWindows kPos58Spouleur{.liaison = LiaisonWindows::spouleur, .nom = u"POS-58"_s, .libelle = u"POS-58"_s};

} // namespace

TEST_F(PrinterConfigStateTest, RienDEnregistre)
{
    EXPECT_EQ(etat(false), PrinterConfigState{});
    EXPECT_FALSE(await(notifier(false).reconnect()));
    EXPECT_EQ(etat(false), PrinterConfigState{});
    // A listing can be slow on a real machine, so a role without a saved printer must answer false
    // without starting one.
    EXPECT_EQ(transport->listages, 0) << "nothing saved, nothing looked up";
}

TEST_F(PrinterConfigStateTest, UneImprimanteQueWindowsNeVoitPlusEstEnregistreeQuandMeme)
{
    etat(false);
    // False means not found, not refused: the choice is saved all the same, so a printer that is
    // switched off can be chosen now and found later.
    EXPECT_FALSE(await(notifier(false).selectPrinter(u"windows:POS-58"_s, u"POS-58"_s)));
    const SavedPrinter pos58{u"POS-58"_s, u"windows:POS-58"_s};
    EXPECT_EQ(etat(false), (PrinterConfigState{.printer = pos58, .connected = false}));
    EXPECT_EQ(enregistree(false), pos58);

    // Still not listed: the look-up fails; then a test print finds it and turns it connected.
    EXPECT_FALSE(await(notifier(false).reconnect()));
    transport->imprimantes = {kPos58Spouleur};
    // No reconnect is needed in between: the test print looks the printer up itself, and its
    // success updates the state.
    await(notifier(false).printTest(u"Chez Awa"_s));
    EXPECT_EQ(etat(false), (PrinterConfigState{.printer = pos58, .connected = true}));
    ASSERT_EQ(transport->envois.size(), 1);

    // A test print that cannot find the printer turns it not connected and passes the failure on.
    transport->codes[u"windows:POS-58"_s] = 1801;
    // Both effects count: the exception lets the caller show a message, and the state no longer
    // claims a printer that did not answer.
    EXPECT_THROW(await(notifier(false).printTest(u"Chez Awa"_s)), ImprimanteIndisponibleException);
    EXPECT_FALSE(etat(false).connected);

    // A new build reads the service's state, looking nothing up.
    transport->codes.clear();
    EXPECT_TRUE(await(notifier(false).reconnect()));
    // Taken after the reconnect, which may list the printers itself; from here on, the rebuild
    // must leave the count as it is.
    const int listages = transport->listages;
    container.invalidate(printerConfigProvider);
    EXPECT_EQ(etat(false), (PrinterConfigState{.printer = pos58, .connected = true}));
    EXPECT_EQ(transport->listages, listages);
}

TEST_F(PrinterConfigStateTest, UnEchecDuMagasinArriveALAppelantSansRienChanger)
{
    etat(false);
    // The write fails before the state is touched. The other order would show a printer as chosen
    // that is gone at the next start.
    magasin->failWrites = true;
    EXPECT_ANY_THROW(await(notifier(false).selectPrinter(u"windows:POS-58"_s, u"POS-58"_s)));
    EXPECT_EQ(etat(false), PrinterConfigState{});
}

TEST_F(PrinterConfigStateTest, OublierLImprimanteDuBarGardeCelleDesTickets)
{
    transport->imprimantes = {kPos58Spouleur, {.liaison = LiaisonWindows::portCom, .nom = u"COM6"_s, .libelle = u"MTP-II"_s, .bluetooth = true}};
    // Both roles are built before the first command, so the test also shows that commands on one
    // leave the loaded state of the other alone.
    etat(false);
    etat(true);
    EXPECT_TRUE(await(notifier(false).selectPrinter(u"windows:POS-58"_s, u"POS-58"_s)));
    EXPECT_TRUE(await(notifier(true).selectPrinter(u"com:COM6"_s, u"MTP-II"_s)));
    EXPECT_TRUE(etat(true).connected);

    // Forgetting has to clear the state, the saved entry and the service's connection. If the
    // connection stayed, the service would still count the bar printer as usable after the page
    // says it is forgotten.
    await(notifier(true).forget());
    EXPECT_EQ(etat(true), PrinterConfigState{});
    EXPECT_FALSE(enregistree(true));
    EXPECT_FALSE(container.read(thermalPrintServiceProvider)->isConnected(true));
    // The tickets role is checked in the same three places, since both roles share one store and
    // one service and differ only by the flag.
    EXPECT_EQ(etat(false), (PrinterConfigState{.printer = SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}, .connected = true}));
    EXPECT_EQ(enregistree(false), (SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    EXPECT_TRUE(container.read(thermalPrintServiceProvider)->isConnected(false));
}
