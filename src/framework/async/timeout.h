#pragma once

// The first of a task and a time-out. The task is started with a token that fires when the time
// runs out, so it stops at its next check instead of working on for nobody:
//   auto rows = co_await Async::withTimeout([&](Async::StopToken stop) { return fetch(stop); },
//                                           std::chrono::seconds(120));          // or TimeoutError
//   auto state = co_await Async::withTimeout(probe(), std::chrono::seconds(3), Etat::inconnu);
// A task given as a `Task` (not as a function of the token) cannot be asked to stop; its result
// is dropped. A failure of the task before the time-out reaches the caller unchanged; after it,
// it is dropped. The time is `clock`'s, the system clock unless given another.
#include "framework/async/task.h"

#include <QString>
#include <chrono>
#include <stdexcept>
#include <type_traits>

namespace Kovalu::Async {

// What the caller of withTimeout gets when the time ran out first.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(std::chrono::milliseconds limit)
        : std::runtime_error(QStringLiteral("no result within %1 ms").arg(limit.count()).toStdString())
    {
    }
};

namespace detail {

template <typename>
struct TaskValue;
template <typename T>
struct TaskValue<Task<T>> {
    using type = T;
};

template <typename Work>
struct WorkTask {
    using type = std::invoke_result_t<Work &, StopToken>;
};
template <typename T>
struct WorkTask<Task<T>> {
    using type = Task<T>;
};

template <typename Work>
using WorkValue = typename TaskValue<typename WorkTask<std::decay_t<Work>>::type>::type;

// Runs the work and settles `done` with its outcome. The work lives in this frame, so the
// captures of a coroutine lambda outlive the task even when the caller has gone on after a time-out.
template <typename T, typename Work>
Task<> settleWith(Completion<T> done, Work work, StopToken stop)
{
    try {
        Task<T> task = [&] {
            if constexpr (std::is_invocable_v<Work &, StopToken>)
                return work(stop);
            else
                return std::move(work);
        }();
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            done.setValue();
        } else {
            auto value = co_await std::move(task);
            done.setValue(std::move(value));
        }
    } catch (...) {
        done.setError(std::current_exception());
    }
}

// Settles with the task's outcome, or on time-out with `fallback` if there is one, else TimeoutError.
template <typename T, typename Work, typename Fallback>
Task<T> race(Work work, std::chrono::milliseconds limit, Clock &clock, Fallback fallback)
{
    StopSource source;
    Completion<T> done;
    auto timer = clock.singleShot(limit, [done, source, limit, fallback]() mutable {
        source.requestStop();
        if constexpr (std::is_void_v<T> || std::is_same_v<Fallback, std::nullopt_t>)
            done.setError(std::make_exception_ptr(TimeoutError(limit)));
        else
            done.setValue(std::move(fallback));
    });
    launch(settleWith(done, std::move(work), source.token()));
    if constexpr (std::is_void_v<T>)
        co_await done;
    else
        co_return co_await done;
}

} // namespace detail

// `work` is a function of a StopToken giving a Task, or a Task. Throws TimeoutError on time-out.
template <typename Work, typename T = detail::WorkValue<Work>>
Task<T> withTimeout(Work work, std::chrono::milliseconds limit, Clock &clock = systemClock())
{
    return detail::race<T>(std::move(work), limit, clock, std::nullopt);
}

// The same, giving `onTimeout` instead of throwing when the time runs out.
template <typename Work, typename T = detail::WorkValue<Work>>
    requires(!std::is_void_v<T>)
Task<T> withTimeout(Work work, std::chrono::milliseconds limit, std::type_identity_t<T> onTimeout,
                    Clock &clock = systemClock())
{
    return detail::race<T>(std::move(work), limit, clock, std::move(onTimeout));
}

} // namespace Kovalu::Async
