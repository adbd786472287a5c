#pragma once

// The receipt printers as the rest of the application sees them: whether the tickets (or bar)
// printer is connected in this run, which printer is saved for it, and the printing of a sale's
// receipt. Printers are not built yet: no printer is ever saved or connected, and every print
// fails with ImprimanteIndisponibleException and its French message, never as a silent success.
//   try { co_await service->printTicket(ticket); }
//   catch (const ImprimanteIndisponibleException &e) { AppSnackbar::error(this, e.message()); }
// Tests put a subclass in the provider's place.
#include "framework/state/state.h"
#include "shared/impression/ligne_thermique.h"
#include "shared/impression/saved_printer.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Kovalu::Shared::Impression {

// The one failure of printing; its message is for the user, shown unchanged.
class ImprimanteIndisponibleException : public std::runtime_error {
public:
    explicit ImprimanteIndisponibleException(QString message);
    const QString &message() const { return _message; }

private:
    QString _message;
};

// A sale's receipt laid out for the paper, and the logo heading it when the settings show one.
struct TicketThermique {
    QList<LigneThermique> lignes{};
    std::optional<QString> logoUrl{};

    bool operator==(const TicketThermique &) const = default;
};

class ThermalPrintService {
public:
    virtual ~ThermalPrintService() = default;
    // Connects the saved ticket printer, then the saved bar printer; never fails.
    virtual QCoro::Task<void> reconnecterAuDemarrage();
    // Whether the role's printer was found in this run.
    virtual bool isConnected(bool bar = false) const;
    virtual QCoro::Task<std::optional<SavedPrinter>> savedPrinter(bool bar = false);
    // Checks the tickets printer, then prints; throws ImprimanteIndisponibleException.
    virtual QCoro::Task<void> printTicket(TicketThermique ticket);
};

inline const State::Provider<std::shared_ptr<ThermalPrintService>> thermalPrintServiceProvider{
    [](State::Ref &) { return std::make_shared<ThermalPrintService>(); }, {.name = QStringLiteral("thermalPrintService")}};

} // namespace Kovalu::Shared::Impression
