#pragma once

// Watching for a state another thread is about to reach, instead of sleeping on it: waking a
// sleeping thread costs tens of µs on a virtual machine, more than a short job. Only ever for a
// bounded time, on a processor the thread would otherwise leave idle, and never on a machine of one
// processor, where the other thread cannot run while this one watches.
#include <chrono>
#include <thread>

namespace Kovalu::Async::detail {

// True once `reached()` holds, false if `deadline` passes first.
template <typename Reached>
bool spinUntil(Reached reached, std::chrono::steady_clock::time_point deadline)
{
    static const bool otherProcessors = std::thread::hardware_concurrency() > 1;
    if (!otherProcessors)
        return reached();
    while (!reached()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return true;
}

} // namespace Kovalu::Async::detail
