#pragma once

// A foreground that tests switch: in the foreground at first.
//   auto cycle = std::make_shared<FakeAppLifecycle>();
//   cycle->setForeground(false); // to the background
//   cycle->setForeground(true);  // back: foregroundChanged(true)
#include "platform/app_lifecycle.h"

namespace Kovalu::Testing {

// No Q_OBJECT: it adds no signal, and stays a plain header of the support library.
class FakeAppLifecycle final : public Platform::AppLifecycle {
public:
    bool isForeground() const override { return _foreground; }

    // Announces only a change, as the platform does.
    void setForeground(bool foreground)
    {
        if (foreground == _foreground)
            return;
        _foreground = foreground;
        emit foregroundChanged(foreground);
    }

private:
    bool _foreground = true;
};

} // namespace Kovalu::Testing
