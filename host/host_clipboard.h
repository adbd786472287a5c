#pragma once

// The desktop's clipboard, through Qt's.
#include "platform/clipboard.h"

namespace Kovalu::Host {

class DesktopClipboard final : public Platform::Clipboard {
public:
    void setText(const QString &text) override;
    QString text() const override;
};

} // namespace Kovalu::Host
