#pragma once

// The printers of this computer in the provider container: none listed unless the start-up puts
// the host's transport in place (or a test a fake).
//   ProviderContainer container({printerTransportProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/printer_transport.h"

#include <memory>

namespace Kovalu::Core {

// Lists nothing: every saved printer is then not found, and no ticket is ever reported printed.
class AucunTransportImprimante final : public Platform::PrinterTransport {
public:
    QCoro::Task<QList<Platform::ImprimanteWindows>> lister() override { co_return QList<Platform::ImprimanteWindows>{}; }
    QCoro::Task<void> envoyer(Platform::ImprimanteWindows imprimante, QByteArray, Async::StopToken) override
    {
        throw Platform::ErreurImprimanteWindows(Platform::messageErreurWindows(imprimante, 2));
        co_return;
    }
};

extern const State::Provider<std::shared_ptr<Platform::PrinterTransport>> printerTransportProvider;

} // namespace Kovalu::Core
