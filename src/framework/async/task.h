#pragma once

// Asynchronous work on the UI thread: every continuation of a `Task` resumes on the thread that
// started it, work that would block goes to the thread pool, and no failure is ever lost.
//
//   Task<int> countRows() { co_return co_await Async::runInBackground([] { return heavyCount(); }); }
//   Async::launch(screen->reload());                  // fire and forget: failures go to the handler
//   Async::Guard alive(this); co_await Async::delay(300); alive.ensure();  // the screen may be gone
//
// Exceptions cross `co_await` unchanged. A task nobody awaits is started with `launch`, which hands
// its failure to `onError` or, without one, to the process-wide unhandled handler (logs it; the
// application replaces it to show "Erreur inattendue"). `Cancelled` ends a task quietly.
#include <QCoroTask>
#include <QCoroTimer>
#include <QCoroFuture>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace Kovalu::Async {

template <typename T = void>
using Task = QCoro::Task<T>;

// Thrown when the object a task works for is gone; `launch` ends such a task without a report.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("task cancelled: its owner is gone") {}
};

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Receives every failure of a launched task that has no handler of its own. Returns the previous one.
ErrorHandler setUnhandledHandler(ErrorHandler handler);
void reportUnhandled(std::exception_ptr error);
// A readable text for a caught failure, for logs.
QString describe(std::exception_ptr error);

namespace detail {
inline Task<> runLaunched(Task<> task, ErrorHandler onError)
{
    try {
        co_await std::move(task);
    } catch (const Cancelled &) {
    } catch (...) {
        const auto error = std::current_exception();
        if (!onError) {
            reportUnhandled(error);
            co_return;
        }
        try {
            onError(error);
        } catch (...) {
            reportUnhandled(std::current_exception());
        }
    }
}

template <typename T>
struct Outcome {
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value;
    std::exception_ptr error;
};
} // namespace detail

// Starts a task nobody awaits. Its failure goes to `onError`, else to the unhandled handler.
inline void launch(Task<> task, ErrorHandler onError = {})
{
    detail::runLaunched(std::move(task), std::move(onError));
}

// Runs `fn` on the global thread pool and resumes the caller on its own thread with the result;
// an exception thrown by `fn` is rethrown at the `co_await`. `fn` must not touch widgets.
template <typename Fn>
auto runInBackground(Fn fn) -> Task<std::invoke_result_t<Fn>>
{
    using T = std::invoke_result_t<Fn>;
    auto future = QtConcurrent::run(QThreadPool::globalInstance(), [fn = std::move(fn)]() mutable {
        detail::Outcome<T> outcome;
        try {
            if constexpr (std::is_void_v<T>)
                fn();
            else
                outcome.value = fn();
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    auto outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        co_return std::move(*outcome.value);
}

inline Task<> delay(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

// "Is the object I work for still there?" after each `co_await`: a QPointer that can throw
// `Cancelled` so that the rest of the task is skipped.
class Guard {
public:
    explicit Guard(const QObject *owner) : _owner(owner) {}
    bool alive() const { return !_owner.isNull(); }
    explicit operator bool() const { return alive(); }
    void ensure() const
    {
        if (!alive())
            throw Cancelled();
    }

private:
    QPointer<const QObject> _owner;
};

// Awaits `task` and throws `Cancelled` when `owner` died meanwhile.
template <typename T>
Task<T> whileAlive(const QObject *owner, Task<T> task)
{
    Guard guard(owner);
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        guard.ensure();
    } else {
        auto value = co_await std::move(task);
        guard.ensure();
        co_return value;
    }
}

} // namespace Kovalu::Async
