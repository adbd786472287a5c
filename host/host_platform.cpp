/*
 * Gathers the desktop implementations through which the application library reaches the system.
 * Some are the host's own classes, such as the sounds and the clipboard; others come ready from
 * the platform library. The application gets them through the registry and need not name the
 * concrete types.
 */
#include "host_platform.h"

#include "host_clipboard.h"
#include "host_audio.h"
#include "host_date_picker.h"
#include "host_share.h"

#include "platform/app_lifecycle.h"
#include "platform/connectivity.h"
#include "platform/file_dialogs.h"
#include "platform/pdf_printer.h"
#include "platform/printer_transport_system.h"
#include "platform/secure_storage.h"
#include "platform/url_launcher.h"

namespace Kovalu::Host {

// Called by `main` from inside the page factory, thus once the QApplication exists and where `run`
// catches and reports an exception from any of these constructors. A plug-in added to the registry
// has to be set here too, or this host leaves that entry at its default.
Platform::Registry createPlatform()
{
    Platform::Registry registry;
    registry.audioPlayer = std::make_shared<DesktopAudioPlayer>();
    registry.connectivity = std::make_shared<Platform::SystemConnectivity>();
    registry.fileDialogs = std::make_shared<Platform::QtFileDialogs>();
    registry.secureStorage = Platform::createSystemSecureStorage();
    registry.pdfPrinter = std::make_shared<Platform::SystemPdfPrinter>();
    registry.urlLauncher = std::make_shared<Platform::DesktopUrlLauncher>();
    registry.share = std::make_shared<DesktopShare>();
    registry.appLifecycle = std::make_shared<Platform::QtAppLifecycle>();
    registry.datePicker = std::make_shared<CalendarDatePicker>();
    registry.clipboard = std::make_shared<DesktopClipboard>();
    registry.printerTransport = Platform::createSystemPrinterTransport();
    return registry;
}

} // namespace Kovalu::Host
