#pragma once

// What the printer settings show for each role: the saved printer and whether it was found in this
// run. One notifier a role; its commands save, forget, look again and test through the print
// service, and the state follows each of them (a print made elsewhere that drops or finds the
// printer shows only at the next command).
//   const auto &etat = watch(printerConfigProvider);                       // AsyncValue<PrinterConfigState>
//   const bool trouvee = co_await container.read(printerConfigBarProvider.notifier()).selectPrinter(adresse, nom);
#include "framework/state/state.h"
#include "shared/impression/saved_printer.h"
#include "shared/impression/thermal_print_service.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Shared::Impression {

struct PrinterConfigState {
    std::optional<SavedPrinter> printer{};
    bool connected = false;

    PrinterConfigState copyWith(bool connecte) const { return {.printer = printer, .connected = connecte}; }
    bool operator==(const PrinterConfigState &) const = default;
};

// The print service seen from one role.
class PrinterConnector {
public:
    PrinterConnector(std::shared_ptr<ThermalPrintService> service, bool bar) : _service(std::move(service)), _bar(bar) {}

    bool bar() const { return _bar; }
    bool isConnected() const { return _service->isConnected(_bar); }
    QCoro::Task<bool> connect(SavedPrinter printer) { return _service->connectSaved(std::move(printer), _bar); }
    void disconnect() { _service->disconnect(_bar); }
    QCoro::Task<void> printTest(QString titre) { return _service->printTest(_bar, std::move(titre)); }

private:
    std::shared_ptr<ThermalPrintService> _service;
    bool _bar;
};

extern const State::Provider<PrinterConnector> printerConnectorProvider;
extern const State::Provider<PrinterConnector> printerBarConnectorProvider;
extern const State::Provider<PrinterSettingsStorage> printerSettingsStorageProvider;
extern const State::Provider<PrinterSettingsStorage> printerBarSettingsStorageProvider;

class PrinterConfigNotifier : public State::AsyncNotifier<PrinterConfigState> {
public:
    explicit PrinterConfigNotifier(bool bar = false) : _bar(bar) {}

    bool bar() const { return _bar; }
    // The saved printer, connected when the service found it in this run; looks nothing up.
    QCoro::Task<PrinterConfigState> build() override;
    // Saves the choice (a store failure reaches the caller and changes nothing), then looks it up.
    QCoro::Task<bool> selectPrinter(QString adresse, QString nom);
    QCoro::Task<void> forget();
    // Looks the printer up again; false, and nothing changed, when none is saved.
    QCoro::Task<bool> reconnect();
    // A success marks the printer connected, an ImprimanteIndisponibleException not connected.
    QCoro::Task<void> printTest(QString titre);

private:
    PrinterConnector connector() const;
    PrinterSettingsStorage storage() const;
    void setConnected(bool valeur);

    bool _bar;
};

extern const State::AsyncNotifierProvider<PrinterConfigNotifier> printerConfigProvider;
extern const State::AsyncNotifierProvider<PrinterConfigNotifier> printerConfigBarProvider;

// The current shop's name, the test ticket's title; none while unknown. The application fills it
// from the shop record, which this layer cannot read.
extern const State::Provider<std::optional<QString>> nomBoutiqueTicketTestProvider;

} // namespace Kovalu::Shared::Impression
