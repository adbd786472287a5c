/*
 * Runs the commands of one printer role and publishes each outcome as the notifier's state. The
 * role flag picks the provider pair, and the connector and storage slot built there carry the same
 * flag down to the shared print service and the secure store. Commands that change the store do so
 * before publishing, so a store failure leaves the published state as it was. A printer that is
 * saved but not found is a normal state: printer set, connected false.
 */
#include "shared/impression/printer_config_state.h"

namespace Kovalu::Shared::Impression {

PrinterConnector PrinterConfigNotifier::connector() const
{
    return ref().read(_bar ? printerBarConnectorProvider : printerConnectorProvider);
}

PrinterSettingsStorage PrinterConfigNotifier::storage() const
{
    return ref().read(_bar ? printerBarSettingsStorageProvider : printerSettingsStorageProvider);
}

QCoro::Task<PrinterConfigState> PrinterConfigNotifier::build()
{
    // The named local keeps the storage object alive while load() is suspended, since that
    // coroutine reads the object's members.
    const auto emplacement = storage();
    const auto enregistree = co_await emplacement.load();
    PrinterConfigState etat;
    etat.printer = enregistree;
    // With no saved printer the service isn't asked, so connected stays false whenever printer is
    // empty.
    etat.connected = enregistree.has_value() && connector().isConnected();
    co_return etat;
}

QCoro::Task<bool> PrinterConfigNotifier::selectPrinter(QString adresse, QString nom)
{
    const SavedPrinter choisie{.name = nom, .address = adresse};
    const auto emplacement = storage();
    // Saving comes before the look-up, so the choice is kept even when the printer is switched
    // off: the state then shows it unconnected and the caller gets false.
    co_await emplacement.save(choisie);
    auto lien = connector();
    bool connecte = false;
    try {
        connecte = co_await lien.connect(choisie);
    } catch (const std::exception &) {
        connecte = false;
    }
    PrinterConfigState etat;
    etat.printer = choisie;
    etat.connected = connecte;
    setState(State::AsyncValue<PrinterConfigState>::data(etat));
    co_return connecte;
}

QCoro::Task<void> PrinterConfigNotifier::forget()
{
    // A failing disconnect is swallowed so that the slot is still cleared; a failing clear()
    // reaches the caller before the state is emptied.
    try {
        connector().disconnect();
    } catch (const std::exception &) {
    }
    const auto emplacement = storage();
    co_await emplacement.clear();
    setState(State::AsyncValue<PrinterConfigState>::data(PrinterConfigState{}));
}

QCoro::Task<bool> PrinterConfigNotifier::reconnect()
{
    std::optional<SavedPrinter> imprimante;
    // The printer is copied out of the state before any suspension. The store is consulted only if
    // the state has no value yet or holds no printer.
    if (const auto &courant = state().valueOrNull())
        imprimante = courant->printer;
    if (!imprimante) {
        const auto emplacement = storage();
        imprimante = co_await emplacement.load();
    }
    if (!imprimante)
        co_return false;
    auto lien = connector();
    bool connecte = false;
    try {
        connecte = co_await lien.connect(*imprimante);
    } catch (const std::exception &) {
        connecte = false;
    }
    PrinterConfigState etat;
    etat.printer = imprimante;
    etat.connected = connecte;
    setState(State::AsyncValue<PrinterConfigState>::data(etat));
    co_return connecte;
}

QCoro::Task<void> PrinterConfigNotifier::printTest(QString titre)
{
    auto lien = connector();
    try {
        co_await lien.printTest(titre);
    } catch (const ImprimanteIndisponibleException &) {
        // The flag is lowered before the exception goes on to the caller. Other exceptions pass
        // through and leave the state untouched.
        setConnected(false);
        throw;
    }
    setConnected(true);
}

void PrinterConfigNotifier::setConnected(bool valeur)
{
    // Without a loaded state or a saved printer this does nothing, which keeps connected from
    // being true with no printer.
    const auto &courant = state().valueOrNull();
    if (!courant || !courant->printer)
        return;
    setState(State::AsyncValue<PrinterConfigState>::data(courant->copyWith(valeur)));
}

} // namespace Kovalu::Shared::Impression

namespace Kovalu::Shared::Impression {

// In these providers false is the tickets role and true the bar's; the flags must agree with the
// choices made in connector() and storage().
const State::Provider<PrinterConnector> printerConnectorProvider{
    [](State::Ref &ref) { return PrinterConnector(ref.watch(thermalPrintServiceProvider), false); },
    {.name = QStringLiteral("printerConnector")}};

const State::Provider<PrinterConnector> printerBarConnectorProvider{
    [](State::Ref &ref) { return PrinterConnector(ref.watch(thermalPrintServiceProvider), true); },
    {.name = QStringLiteral("printerBarConnector")}};

const State::Provider<PrinterSettingsStorage> printerSettingsStorageProvider{
    [](State::Ref &ref) { return PrinterSettingsStorage(ref.watch(Core::secureStorageProvider), false); },
    {.name = QStringLiteral("printerSettingsStorage")}};

const State::Provider<PrinterSettingsStorage> printerBarSettingsStorageProvider{
    [](State::Ref &ref) { return PrinterSettingsStorage(ref.watch(Core::secureStorageProvider), true); },
    {.name = QStringLiteral("printerBarSettingsStorage")}};

const State::AsyncNotifierProvider<PrinterConfigNotifier> printerConfigProvider{
    [] { return std::make_unique<PrinterConfigNotifier>(false); }, {.name = QStringLiteral("printerConfig")}};

const State::AsyncNotifierProvider<PrinterConfigNotifier> printerConfigBarProvider{
    [] { return std::make_unique<PrinterConfigNotifier>(true); }, {.name = QStringLiteral("printerConfigBar")}};

const State::Provider<std::optional<QString>> nomBoutiqueTicketTestProvider{
    [](State::Ref &) { return std::optional<QString>(); }, {.name = QStringLiteral("nomBoutiqueTicketTest")}};

} // namespace Kovalu::Shared::Impression
