#pragma once

// Tasks that must not overlap (print jobs on one printer, writes of one file) run one after
// another, in the order they were asked for. Each call gives its own task's outcome; a failure
// reaches that caller only and the next task starts all the same:
//   Async::SerialChain _printer;
//   co_await _printer.run([this, ticket] { return print(ticket); });
// `fn` is called when the task's turn comes, not before. Call `run` on one thread; the chain may
// be destroyed while tasks are queued: they still run, in order.
#include "framework/async/completion.h"
#include "framework/async/task.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Kovalu::Async {

class SerialChain {
public:
    template <typename Fn, typename T = typename std::invoke_result_t<Fn &>::value_type>
    Task<T> run(Fn fn)
    {
        auto previous = std::exchange(_tail, Completion<>());
        return step<T>(std::move(previous), _tail, std::move(fn));
    }

private:
    // `fn` lives in this frame while its task runs, with the captures of a coroutine lambda.
    template <typename T, typename Fn>
    static Task<T> step(Completion<> previous, Completion<> finished, Fn fn)
    {
        co_await previous;
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
        try {
            auto task = fn();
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
        finished.setValue(); // the next task starts here, whatever became of this one
        if (error)
            std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>)
            co_return std::move(*value);
    }

    Completion<> _tail = initialTail();

    static Completion<> initialTail()
    {
        Completion<> done;
        done.setValue();
        return done;
    }
};

} // namespace Kovalu::Async
