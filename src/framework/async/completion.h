#pragma once

// A result that arrives later, set once by whoever produces it and awaited by any number of
// tasks, each getting its own copy of the value (or the failure, rethrown at its `co_await`).
// The building block of SingleFlight, SerialChain, withTimeout and awaited navigation.
//   Async::Completion<int> total;
//   auto waiting = [](Async::Completion<int> t) -> Task<int> { co_return co_await t; }(total);
//   total.setValue(12);          // resumes every waiter, here and now
// Copies share one state. Set it and await it on one thread; waiters resume inside the setter, so
// set it where the code that follows the `co_await` may run. A second set is ignored.
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
// Last: moc, which reads this through router.h, cannot parse <concepts> (pulled in here) first.
#include <coroutine>

namespace Kovalu::Async {

template <typename T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct State {
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
        bool done() const { return value || error; }
    };

public:
    Completion() : _state(std::make_shared<State>()) {}


    // Each returns false (and changes nothing) when the completion was already set.
    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool setValue(U value)
    {
        if (_state->done())
            return false;
        _state->value.emplace(std::move(value));
        resumeWaiters();
        return true;
    }
    bool setValue()
        requires std::is_void_v<T>
    {
        if (_state->done())
            return false;
        _state->value.emplace();
        resumeWaiters();
        return true;
    }
    bool setError(std::exception_ptr error)
    {
        if (_state->done())
            return false;
        _state->error = error;
        resumeWaiters();
        return true;
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done(); }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
            T await_resume() const
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>)
                    return *state->value;
            }
        };
        return Awaiter{_state};
    }

private:
    void resumeWaiters()
    {
        // The state stays alive even if a resumed waiter drops the last other copy.
        auto keep = _state;
        for (auto waiter : std::exchange(keep->waiters, {}))
            waiter.resume();
    }

    std::shared_ptr<State> _state;
};

} // namespace Kovalu::Async
