#pragma once

// Sharing on the desktop: there is no share sheet, so the shared file is opened with the
// program the system has for its type (a PDF viewer), from which the user prints it, saves it
// or attaches it to a message.
#include "platform/share.h"

namespace Kovalu::Host {

class DesktopShare final : public Platform::Share {
public:
    QCoro::Task<void> shareFiles(QList<Platform::SharedFile> files, QString text, QString subject) override;
};

} // namespace Kovalu::Host
