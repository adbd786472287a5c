#pragma once

// The printers of this computer, as the host registers them: on Windows the spooler's printers
// and the COM ports, on Linux the CUPS queues and the serial devices (USB-serial ttyUSB* and
// ttyACM*, Bluetooth rfcomm*). Device work runs on one print thread, one job at a time.
//   registry.printerTransport = Platform::createSystemPrinterTransport();
// A serial ticket goes out at 9600 baud, 8 data bits, no parity, one stop bit, DTR and RTS on,
// within 3 ms a byte plus 10 s, drained before the port closes; a CUPS ticket is one raw job whose
// end is awaited. A stop closes the port or cancels the job, and the send ends only then.
#include "platform/printer_transport.h"

#include <memory>

namespace Kovalu::Platform {

std::shared_ptr<PrinterTransport> createSystemPrinterTransport();

} // namespace Kovalu::Platform
