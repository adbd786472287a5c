#pragma once

// The result of a piece of work run on another thread, or its exception, kept until the
// awaiting caller takes it on its own thread.
#include <exception>
#include <optional>

namespace Kovalu::Async {

template <typename R>
struct Outcome {
    std::optional<R> value;
    std::exception_ptr error;
    template <typename Fn>
    void capture(Fn &fn) noexcept
    {
        try {
            value.emplace(fn());
        } catch (...) {
            error = std::current_exception();
        }
    }
    R take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct Outcome<void> {
    std::exception_ptr error;
    template <typename Fn>
    void capture(Fn &fn) noexcept
    {
        try {
            fn();
        } catch (...) {
            error = std::current_exception();
        }
    }
    void take()
    {
        if (error)
            std::rethrow_exception(error);
    }
};

} // namespace Kovalu::Async
