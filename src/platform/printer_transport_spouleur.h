#pragma once

// The Windows printer transport over what Windows says (Win32::Acces): the installed printers in
// Windows' order, then the present COM ports named after their paired Bluetooth device; a send
// through the spooler or to the port on the print thread, its failure as the French message of
// its system code. A failure without a code is read against a fresh listing: a printer gone from
// Windows is "no longer installed" (1801), a port gone "no longer there" (2).
//   registry.printerTransport = std::make_shared<SpouleurPrinterTransport>(Win32::accesSysteme());
#include "framework/async/worker.h"
#include "platform/imprimantes_win32.h"
#include "platform/printer_transport.h"

#include <memory>

namespace Kovalu::Platform {

class SpouleurPrinterTransport final : public PrinterTransport {
public:
    explicit SpouleurPrinterTransport(std::shared_ptr<Win32::Acces> acces);
    // A job still running is stopped, so that the print thread can end.
    ~SpouleurPrinterTransport() override;

    SystemeImprimantes systeme() const override { return SystemeImprimantes::windows; }
    QCoro::Task<QList<ImprimanteWindows>> lister() override;
    QCoro::Task<void> envoyer(ImprimanteWindows imprimante, QByteArray octets, Async::StopToken stop) override;

private:
    static QList<ImprimanteWindows> listerSur(Win32::Acces &acces);
    // A stop of either token cancels the device work.
    static void envoyerSur(Win32::Acces &acces, const ImprimanteWindows &imprimante, const QByteArray &octets,
                           const Async::StopToken &stop, const Async::StopToken &fin);

    std::shared_ptr<Win32::Acces> _acces;
    Async::StopSource _fin;
    Async::Worker _worker;
};

} // namespace Kovalu::Platform
