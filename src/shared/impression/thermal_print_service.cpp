#include "shared/impression/thermal_print_service.h"

namespace Kovalu::Shared::Impression {

namespace {

// What the check before a print says of a role without a saved printer.
QString messageAucuneImprimante(bool bar)
{
    const QString role = bar ? QStringLiteral("Imprimante du bar") : QStringLiteral("Imprimante");
    return QStringLiteral("Aucune imprimante choisie. Allez dans Paramètres, puis ") + role + u'.';
}

} // namespace

ImprimanteIndisponibleException::ImprimanteIndisponibleException(QString message)
    : Core::AppException(Kind::Unknown, std::move(message))
{
}

QCoro::Task<void> ThermalPrintService::reconnecterAuDemarrage()
{
    co_return;
}

bool ThermalPrintService::isConnected(bool) const
{
    return false;
}

QCoro::Task<std::optional<SavedPrinter>> ThermalPrintService::savedPrinter(bool)
{
    co_return std::nullopt;
}

QCoro::Task<void> ThermalPrintService::printTicket(TicketThermique)
{
    throw ImprimanteIndisponibleException(messageAucuneImprimante(false));
    co_return;
}

} // namespace Kovalu::Shared::Impression
