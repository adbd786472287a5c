#pragma once

// Opens links outside the application (web pages, WhatsApp chats).
#include <QUrl>

namespace Kovalu::Platform {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // False when no handler took the link.
    virtual bool open(const QUrl &url) = 0;
};

// The desktop's own handler (QDesktopServices).
class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool open(const QUrl &url) override;
};

} // namespace Kovalu::Platform
