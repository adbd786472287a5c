#pragma once

// At most one run of a task at a time, however often it is asked for (a synchronisation pass, a
// push of pending records). A call while a run is going asks for one more run after it; all the
// calls made during that run share this one re-run. Each caller gets the outcome of the first run
// that started after its call, so nothing it asked for is left out:
//   Async::SingleFlight<int> _push{[this] { return pushOnce(); }};
//   const int sent = co_await _push.run();       // joins the current pass or the one after it
// A failed run fails its own callers only; the next call starts afresh. The function is kept
// for the life of the object and of any run still going; call it on one thread.
#include "framework/async/completion.h"
#include "framework/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Async {

template <typename T = void>
class SingleFlight {
public:
    explicit SingleFlight(std::function<Task<T>()> run) : _state(std::make_shared<State>())
    {
        _state->run = std::move(run);
    }

    Task<T> run()
    {
        auto &state = *_state;
        std::optional<Completion<T>> joined;
        if (!state.current) {
            state.current.emplace();
            joined = state.current;
        } else if (!state.started) {
            joined = state.current; // chosen, not started yet: it still covers this call
        } else {
            if (!state.next)
                state.next.emplace();
            joined = state.next;
        }
        if (!state.driving)
            launch(drive(_state));
        return wait(std::move(*joined));
    }

    bool running() const { return _state->started; }

private:
    struct State {
        std::function<Task<T>()> run;
        std::optional<Completion<T>> current; // the run going, or about to start
        std::optional<Completion<T>> next;    // the re-run asked for during `current`
        bool started = false;
        bool driving = false;
    };

    static Task<T> wait(Completion<T> done)
    {
        if constexpr (std::is_void_v<T>)
            co_await done;
        else
            co_return co_await done;
    }

    static Task<> drive(std::shared_ptr<State> state)
    {
        state->driving = true;
        while (state->current) {
            auto done = *state->current;
            state->started = true;
            std::exception_ptr error;
            std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
            try {
                auto task = state->run();
                if constexpr (std::is_void_v<T>) {
                    co_await std::move(task);
                    value.emplace();
                } else {
                    auto result = co_await std::move(task);
                    value.emplace(std::move(result));
                }
            } catch (...) {
                error = std::current_exception();
            }
            state->started = false;
            state->current = std::exchange(state->next, std::nullopt);
            // Callers resumed here may call again: they join the run this loop starts next.
            if (error)
                done.setError(error);
            else if constexpr (std::is_void_v<T>)
                done.setValue();
            else
                done.setValue(std::move(*value));
        }
        state->driving = false;
    }

    std::shared_ptr<State> _state;
};

} // namespace Kovalu::Async
