#include "host_platform.h"

#include "host_clipboard.h"
#include "host_audio.h"
#include "host_date_picker.h"
#include "host_share.h"

#include "platform/app_lifecycle.h"
#include "platform/connectivity.h"
#include "platform/file_dialogs.h"
#include "platform/printer_transport_system.h"
#include "platform/secure_storage.h"
#include "platform/url_launcher.h"

namespace Kovalu::Host {

Platform::Registry createPlatform()
{
    Platform::Registry registry;
    registry.urlLauncher = std::make_shared<Platform::DesktopUrlLauncher>();
    registry.fileDialogs = std::make_shared<Platform::QtFileDialogs>();
    registry.connectivity = std::make_shared<Platform::SystemConnectivity>();
    registry.secureStorage = Platform::createSystemSecureStorage();
    registry.appLifecycle = std::make_shared<Platform::QtAppLifecycle>();
    registry.share = std::make_shared<DesktopShare>();
    registry.datePicker = std::make_shared<CalendarDatePicker>();
    registry.clipboard = std::make_shared<DesktopClipboard>();
    registry.printerTransport = Platform::createSystemPrinterTransport();
    registry.audioPlayer = std::make_shared<DesktopAudioPlayer>();
    return registry;
}

} // namespace Kovalu::Host
