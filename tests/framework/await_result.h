#pragma once

// Testing::await hangs when the task throws: QCoro 0.8's waitFor never leaves its event loop then.
// awaitResult catches inside the awaited coroutine and rethrows after the loop, so EXPECT_THROW works.
#include "support/test_app.h"

#include <exception>
#include <optional>

namespace Kovalu::Testing {

template <typename T>
T awaitResult(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        await([](QCoro::Task<T> t, std::exception_ptr &e) -> QCoro::Task<void> {
            try {
                co_await t;
            } catch (...) {
                e = std::current_exception();
            }
        }(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        await([](QCoro::Task<T> t, std::optional<T> &r, std::exception_ptr &e) -> QCoro::Task<void> {
            try {
                r.emplace(co_await t);
            } catch (...) {
                e = std::current_exception();
            }
        }(std::move(task), result, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

} // namespace Kovalu::Testing
