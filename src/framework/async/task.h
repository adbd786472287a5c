#pragma once

// Asynchronous work on the UI thread: every continuation of a `Task` resumes on the thread that
// started it, work that would block goes to the thread pool, and no failure is ever lost.
//
//   Task<int> countRows() { co_return co_await Async::runInBackground([] { return heavyCount(); }); }
//   Async::launch(screen->reload());                      // fire and forget: failures go to the handler
//   Async::connect(save(), this, [this] { close(); });    // then a step, while `this` lives
//
// Failures. Exceptions cross `co_await` unchanged. A task nobody awaits is started with `launch`
// (or `connect`), which hands its failure to `onError` or, without one, to the process-wide
// unhandled handler (logs it; the application replaces it to show "Erreur inattendue"). Nothing
// reaches the Qt event loop. (`QCoro::connect` drops a failure silently: use `Async::connect`.)
//
// Cancellation. One mechanism, the `StopToken` (stop_token.h): a task that may have to stop takes
// a token by value and checks it between steps (`stop.throwIfStopped()` after each `co_await`);
// the waits of this layer take it too (`delay`, `Http::HttpRequest::stop`) and end early. Who may
// stop the task holds the source: a widget or a notifier owns a `Lifetime` that fires when it is
// destroyed, a provider's `Ref::stopToken()` fires when its build is replaced or disposed,
// `withTimeout` fires its own when time runs out. A stopped task ends by throwing `Cancelled`,
// which is not a std::exception, so the screens' `catch (const std::exception &)` let it through;
// `launch` ends such a task quietly, and also drops any failure of a task whose token has fired
// (a request aborted for a screen that is gone is nobody's news). A stop never resumes a task
// inside the code that asked for it: the task goes on at the next turn of the event loop, so a
// destructor that stops its tasks never runs their code.
//
// Flows: `SingleFlight` (one run at a time, calls meanwhile share one re-run), `SerialChain` (one
// after another, in call order), `withTimeout` (timeout.h), `Completion` (a result awaited by many).
// Time: `delay` and `withTimeout` run on a `Clock` (clock.h), the system one unless given another.
#include "framework/async/clock.h"
#include "framework/async/completion.h"
#include "framework/async/outcome.h"
#include "framework/async/stop_token.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Kovalu::Async {

template <typename T = void>
using Task = QCoro::Task<T>;

using ErrorHandler = std::function<void(std::exception_ptr)>;

// Receives every failure of a launched task that has no handler of its own. Returns the previous one.
ErrorHandler setUnhandledHandler(ErrorHandler handler);
void reportUnhandled(std::exception_ptr error);
// A readable text for a caught failure, for logs.
QString describe(std::exception_ptr error);

namespace detail {
inline Task<> runLaunched(Task<> task, StopToken stop, ErrorHandler onError)
{
    try {
        co_await std::move(task);
    } catch (const Cancelled &) {
    } catch (...) {
        const auto error = std::current_exception();
        if (stop.stopRequested())
            co_return;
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

template <typename T, typename Callback>
Task<> continueWith(Task<T> task, QPointer<const QObject> context, Callback callback)
{
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        if (context)
            callback();
    } else {
        auto value = co_await std::move(task);
        if (!context)
            co_return;
        if constexpr (std::is_invocable_v<Callback, T>)
            callback(std::move(value));
        else
            callback();
    }
}
} // namespace detail

// Starts a task nobody awaits. Its failure goes to `onError`, else to the unhandled handler.
inline void launch(Task<> task, ErrorHandler onError = {})
{
    detail::runLaunched(std::move(task), {}, std::move(onError));
}

// The same for a task that was given `stop`: once the token has fired, its failure is dropped.
inline void launch(Task<> task, StopToken stop, ErrorHandler onError = {})
{
    detail::runLaunched(std::move(task), std::move(stop), std::move(onError));
}

// Starts `task` and, when it has succeeded and `context` still exists, calls `callback` (with the
// value, if it takes one). A failure of either goes where `launch` sends it.
template <typename T, typename Callback>
void connect(Task<T> task, const QObject *context, Callback callback, ErrorHandler onError = {})
{
    launch(detail::continueWith(std::move(task), QPointer<const QObject>(context), std::move(callback)),
           std::move(onError));
}

// Runs `fn` on the global thread pool and resumes the caller on its own thread with the result;
// an exception thrown by `fn` is rethrown at the `co_await`. `fn` must not touch widgets.
template <typename Fn>
auto runInBackground(Fn fn) -> Task<std::invoke_result_t<Fn>>
{
    using T = std::invoke_result_t<Fn>;
    auto future = QtConcurrent::run(QThreadPool::globalInstance(), [fn = std::move(fn)]() mutable {
        Outcome<T> outcome;
        outcome.capture(fn);
        return outcome;
    });
    auto outcome = co_await future;
    co_return outcome.take();
}

// Waits `duration` of `clock`'s time; a stop of `stop` ends the wait at once with `Cancelled`.
inline Task<> delay(std::chrono::milliseconds duration, StopToken stop = {}, Clock &clock = systemClock())
{
    stop.throwIfStopped();
    Completion<> done;
    auto timer = clock.singleShot(duration, [done]() mutable { done.setValue(); });
    auto stopped = stop.onStop([done]() mutable { done.setError(std::make_exception_ptr(Cancelled())); });
    co_await done;
}

} // namespace Kovalu::Async
