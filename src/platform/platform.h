#pragma once

// The platform plug-ins the application talks to, gathered in one registry.
// The host fills it with the real implementations; tests fill it with fakes.
//   Platform::Registry platform;
//   platform.urlLauncher = std::make_shared<DesktopUrlLauncher>();
//   appMain(platform, arguments);
//
// A new plug-in (share, clipboard, audio, printers, Google sign-in, …) takes the same five steps,
// as connectivity does:
//  1. the interface in src/platform/<name>.h, with its real implementation beside it (a
//     <name>_win.cpp and <name>_linux.cpp pair when the systems differ): platform/connectivity.h,
//     `Connectivity` and `SystemConnectivity`;
//  2. a field of `Registry` below: `connectivity`;
//  3. the host chooses the real implementation in host/host_platform.cpp:
//     `registry.connectivity = std::make_shared<Platform::SystemConnectivity>()`;
//  4. a provider in src/core that code reads it from, defaulting to the real implementation, and
//     that start-up in src/app/app_main.cpp overrides with the registry's when the host gave one:
//     `Core::connectivityProvider` in core/connexions.h;
//  5. a fake with behaviour in tests/support that tests put in the provider's place:
//     `Testing::FakeConnectivity` in support/fake_connectivity.h.
#include <memory>

namespace Kovalu::Platform {

class UrlLauncher;
class FileDialogs;
class Connectivity;
class SecureStorage;
class AppLifecycle;
class GoogleSignIn;
class Share;
class DatePicker;
class Clipboard;
class PrinterTransport;
class AudioPlayer;
class PdfPrinter;

// The host registers the plug-ins in this order: sound, connectivity, file dialogs, secure storage,
// PDF printing, links, sharing, then the desktop's own. The desktop asks no permission of the user
// (there is no permissions plug-in) and SQLite is linked into the application.
struct Registry {
    std::shared_ptr<AudioPlayer> audioPlayer;   // none: silent
    std::shared_ptr<Connectivity> connectivity;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<SecureStorage> secureStorage;
    std::shared_ptr<PdfPrinter> pdfPrinter;     // none: the system's print dialog
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<Share> share;               // none: sharing fails with a message
    std::shared_ptr<AppLifecycle> appLifecycle;
    std::shared_ptr<GoogleSignIn> googleSignIn; // none where the platform offers no Google sign-in
    std::shared_ptr<DatePicker> datePicker;     // none: the date chooser is not offered
    std::shared_ptr<Clipboard> clipboard;       // none: copying fails with a message
    std::shared_ptr<PrinterTransport> printerTransport; // none: no printer is ever found
};

} // namespace Kovalu::Platform
