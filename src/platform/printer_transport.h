#pragma once

// The printers of this computer: listing them and writing a ticket's bytes to one. A real
// transport does its device work on one thread of its own (Async::Worker), one job at a time, so
// the interface thread never waits on a device.
//   const auto imprimantes = co_await transport->lister();          // never fails
//   co_await transport->envoyer(imprimante, octets, stop);          // or ErreurImprimanteWindows
// A stop asks the write in progress to give up: the port is closed or the job cancelled, and the
// task ends (with Cancelled, or the write's own failure) only once the device work has ended.
#include "framework/async/stop_token.h"
#include "platform/imprimantes.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>

#include <memory>

namespace Kovalu::Platform {

class PrinterTransport {
public:
    virtual ~PrinterTransport() = default;
    // Which addresses this transport's printers have.
    virtual SystemeImprimantes systeme() const { return systemeCourant(); }
    // Installed printers first, in the system's order, then the serial ports. Never fails.
    virtual QCoro::Task<QList<ImprimanteWindows>> lister() = 0;
    // Failures are ErreurImprimanteWindows with the user's message.
    virtual QCoro::Task<void> envoyer(ImprimanteWindows imprimante, QByteArray octets, Async::StopToken stop) = 0;
};

} // namespace Kovalu::Platform
