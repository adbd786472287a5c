#pragma once

// Where time comes from: wall time, monotonic time and single-shot timers behind one interface,
// so that a test drives time by hand (tests/support/fake_clock.h: a 120 s time-out fires when the
// test advances the clock, without sleeping). `systemClock()` is the real one; the timed helpers
// (`delay`, `withTimeout`) take a `Clock &` that defaults to it.
//   auto timer = clock.singleShot(std::chrono::seconds(30), [this] { expire(); });   // cancelled with `timer`
#include "framework/async/subscription.h"

#include <QDateTime>
#include <chrono>
#include <functional>

namespace Kovalu::Async {

class Clock {
public:
    virtual ~Clock() = default;

    // The wall time, in UTC; it may jump (the user sets the machine's clock).
    virtual QDateTime now() const = 0;
    // Time since an arbitrary origin that never goes back: measure durations with it.
    virtual std::chrono::milliseconds monotonic() const = 0;
    // Calls `fire` once, on the calling thread (which needs an event loop), after `delay` of
    // monotonic time, unless the subscription ends first.
    [[nodiscard]] virtual Subscription singleShot(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
};

// The machine's clocks and Qt timers.
Clock &systemClock();

} // namespace Kovalu::Async
