#pragma once

// Waits for an asynchronous provider (a FutureProvider, a StreamProvider, an AsyncNotifier) to
// settle and gives its value, or rethrows its failure: what a task needs of a provider it does
// not watch, such as a scope that is still being resolved before a write.
//   const auto scope = co_await State::awaitValue(container, scopeProvider);
// A provider that is not loading answers at once. The waiting task resumes from the event loop,
// never inside the container's notification, and never touches a container that went meanwhile
// (it then ends with `Async::Cancelled`, or never resumes).
#include "framework/async/task.h"
#include "framework/state/provider_container.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <memory>

namespace Kovalu::State {

namespace detail {

class Settled {
public:
    void fire()
    {
        if (_fired)
            return;
        _fired = true;
        if (_waiter)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter = _waiter] { waiter.resume(); },
                                      Qt::QueuedConnection);
    }
    bool fired() const { return _fired; }
    void wait(std::coroutine_handle<> waiter) { _waiter = waiter; }

private:
    bool _fired = false;
    std::coroutine_handle<> _waiter;
};

struct SettledAwaiter {
    std::shared_ptr<Settled> settled;
    bool await_ready() const noexcept { return settled->fired(); }
    void await_suspend(std::coroutine_handle<> waiter) const { settled->wait(waiter); }
    void await_resume() const noexcept {}
};

} // namespace detail

template <ProviderLike P>
QCoro::Task<typename P::State::Value> awaitValue(ProviderContainer &container, P provider)
{
    for (;;) {
        const auto state = container.read(provider);
        // A failure wins over the last good value it carries, as it does on screen.
        if (!state.isLoading() && state.hasError())
            std::rethrow_exception(state.error());
        if (!state.isLoading())
            co_return state.requireValue();
        auto settled = std::make_shared<detail::Settled>();
        std::weak_ptr<detail::ElementBase> element = container.elementOf(provider);
        auto subscription = container.listen(provider, [settled](const typename P::State &next) {
            if (!next.isLoading())
                settled->fire();
        });
        // A named awaiter: g++ 12 destroys an aggregate built inside the co_await twice.
        detail::SettledAwaiter settledAwaiter{settled};
        co_await settledAwaiter;
        // The listener kept the element alive: gone, it went with its container.
        if (element.expired())
            throw Async::Cancelled();
    }
}

} // namespace Kovalu::State
