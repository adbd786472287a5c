#pragma once

// The one way to ask running work to stop. A `StopSource` (or a `Lifetime`, which fires when its
// owner is destroyed) hands out `StopToken`s; a task takes a token by value and checks it between
// its steps, so the step in progress ends cleanly and the next never starts:
//   class Screen : public QWidget { Async::Lifetime _lifetime; ... };      // fires in ~Screen
//   Async::launch(load(_lifetime.token()));
//   Task<> Screen::load(Async::StopToken stop) {
//       auto rows = co_await repository.fetch(stop);   // a request given the token is aborted
//       stop.throwIfStopped();                         // the screen may be gone: touch nothing
//       show(rows); }
// Tokens are copyable and thread-safe (a thin layer over std::stop_token). A stop ends the task by
// `Cancelled`, which `launch` ends quietly.
#include "framework/async/subscription.h"

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <stop_token>

namespace Kovalu::Async {

// Thrown by a task that was asked to stop. Deliberately not a std::exception: a screen's
// `catch (const std::exception &)`, which shows the failure, must not catch a stop and go on
// working for a widget that is gone. Only `catch (...)` sees it, and should rethrow it.
class Cancelled {
public:
    const char *what() const noexcept { return "task stopped"; }
};

class StopToken {
public:
    StopToken() = default; // never stops
    explicit StopToken(std::stop_token token) : _token(std::move(token)) {}

    bool stopRequested() const noexcept { return _token.stop_requested(); }
    void throwIfStopped() const
    {
        if (stopRequested())
            throw Cancelled();
    }

    // Calls `fn` once a stop is requested, on the thread that called `onStop` (it needs an event
    // loop) and always on a later turn of it, never inside the code that asked for the stop (a
    // destructor, often). Nothing is called once the subscription has ended; end it on that thread.
    [[nodiscard]] Subscription onStop(std::function<void()> fn) const
    {
        if (!_token.stop_possible())
            return {};
        // The queued call is made on an object of this thread; `fn` may end the subscription itself.
        auto *receiver = new QObject;
        auto live = std::make_shared<bool>(true);
        using Callback = std::stop_callback<std::function<void()>>;
        auto callback = std::make_shared<Callback>(_token, std::function<void()>([receiver, live, fn = std::move(fn)] {
            QMetaObject::invokeMethod(
                receiver,
                [live, fn] {
                    if (*live)
                        fn();
                },
                Qt::QueuedConnection);
        }));
        return Subscription([callback, receiver, live]() mutable {
            *live = false;
            callback.reset(); // waits for a callback running on another thread, so none is left
            receiver->deleteLater();
        });
    }

    const std::stop_token &native() const { return _token; }

private:
    std::stop_token _token;
};

// Fires the tokens it gave. Copies share one state.
class StopSource {
public:
    StopToken token() const { return StopToken(_source.get_token()); }
    void requestStop() { _source.request_stop(); }
    bool stopRequested() const { return _source.stop_requested(); }

private:
    std::stop_source _source;
};

// A member of whatever must stop its tasks when it goes (a widget, a notifier): its tokens fire
// when it is destroyed.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime &) = delete;
    Lifetime &operator=(const Lifetime &) = delete;
    ~Lifetime() { _source.requestStop(); }

    StopToken token() const { return _source.token(); }

private:
    StopSource _source;
};

} // namespace Kovalu::Async
