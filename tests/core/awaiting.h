#pragma once

// Runs a task to completion and rethrows its failure. QCoro 0.8's waitFor keeps an exception
// inside its own wrapper and never leaves its loop, so failing tasks are wrapped here first.
#include "support/test_app.h"

#include <QCoroTask>

#include <exception>
#include <optional>

namespace Kovalu::Testing {

template <typename T>
T awaitOrThrow(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    auto settle = [](QCoro::Task<T> task, std::exception_ptr &error) -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        co_return std::nullopt;
    };
    auto result = QCoro::waitFor(settle(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitOrThrow(QCoro::Task<void> &&task)
{
    std::exception_ptr error;
    auto settle = [](QCoro::Task<void> task, std::exception_ptr &error) -> QCoro::Task<bool> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        co_return true;
    };
    QCoro::waitFor(settle(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}

} // namespace Kovalu::Testing
