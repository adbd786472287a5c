/*
 * Pending timers sit unsorted in a shared vector, and advance searches it again after each firing
 * because a callback may start or cancel timers.
 */
#include "support/fake_clock.h"

#include <algorithm>

namespace Kovalu::Testing {

FakeClock::FakeClock(QDateTime start) : _now(std::move(start)) {}

Async::Subscription FakeClock::singleShot(std::chrono::milliseconds delay, std::function<void()> fire)
{
    const auto id = ++_lastId;
    _timers->push_back({id, _monotonic + std::max(delay, std::chrono::milliseconds(0)), std::move(fire)});
    // The weak pointer lets a subscription outlive the clock: cancelling then does nothing.
    return Async::Subscription([timers = std::weak_ptr(_timers), id] {
        if (auto alive = timers.lock())
            std::erase_if(*alive, [id](const Timer &t) { return t.id == id; });
    });
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const auto target = _monotonic + duration;
    for (;;) {
        auto next = std::min_element(_timers->begin(), _timers->end(), [](const Timer &a, const Timer &b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (next == _timers->end() || next->due > target)
            break;
        // Taken out before firing, since a callback that adds or cancels timers would invalidate
        // `next`. With timers due at 10 and 30 ms, advance(20) fires one.
        auto timer = std::move(*next);
        _timers->erase(next);
        _now = _now.addMSecs((timer.due - _monotonic).count());
        _monotonic = timer.due;
        timer.fire();
    }
    _now = _now.addMSecs((target - _monotonic).count());
    _monotonic = target;
}

} // namespace Kovalu::Testing
