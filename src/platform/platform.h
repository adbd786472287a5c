#pragma once

// The platform plug-ins the application talks to, gathered in one registry.
// The host fills it with the real implementations; tests fill it with fakes.
//   Platform::Registry platform;
//   platform.urlLauncher = std::make_shared<DesktopUrlLauncher>();
//   appMain(platform, arguments);
#include <memory>

namespace Kovalu::Platform {

class UrlLauncher;
class FileDialogs;
class Connectivity;
class SecureStorage;
class GoogleSignIn;

struct Registry {
    std::shared_ptr<UrlLauncher> urlLauncher;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<Connectivity> connectivity;
    std::shared_ptr<SecureStorage> secureStorage;
    std::shared_ptr<GoogleSignIn> googleSignIn; // none where the platform offers no Google sign-in
};

} // namespace Kovalu::Platform
