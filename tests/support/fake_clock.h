#pragma once

// A clock that moves only when the test says so: timers started on it fire inside `advance`,
// in the order they fall due, each with the clock set to its own due time. Nothing sleeps.
//   Testing::FakeClock clock;
//   Async::launch(expireAfter(std::chrono::seconds(120), clock));
//   clock.advance(std::chrono::seconds(120));                       // the 120 s timer fires here
#include "framework/async/clock.h"

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Kovalu::Testing {

class FakeClock final : public Async::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 3, 15), QTime(9, 0), Qt::UTC));

    QDateTime now() const override { return _now; }
    std::chrono::milliseconds monotonic() const override { return _monotonic; }
    Async::Subscription singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override;

    // Moves wall and monotonic time forward, firing the timers due meanwhile (also those they start).
    void advance(std::chrono::milliseconds duration);
    // The wall time jumps (the machine's clock is set); monotonic time and timers stay where they are.
    void setNow(QDateTime now) { _now = std::move(now); }
    int pendingTimers() const { return int(_timers->size()); }

private:
    struct Timer {
        quint64 id;
        std::chrono::milliseconds due;
        std::function<void()> fire;
    };

    QDateTime _now;
    std::chrono::milliseconds _monotonic{0};
    std::shared_ptr<std::vector<Timer>> _timers = std::make_shared<std::vector<Timer>>();
    quint64 _lastId = 0;
};

} // namespace Kovalu::Testing
