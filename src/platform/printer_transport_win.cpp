/*
 * Gives the host the spooler transport, built over the system's own Win32 access.
 */
#include "platform/printer_transport_spouleur.h"
#include "platform/printer_transport_system.h"

namespace Kovalu::Platform {

std::shared_ptr<PrinterTransport> createSystemPrinterTransport()
{
    return std::make_shared<SpouleurPrinterTransport>(Win32::accesSysteme());
}

} // namespace Kovalu::Platform
