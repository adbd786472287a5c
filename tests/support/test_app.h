#pragma once

// What every test binary shares: the prepared application and small waiting helpers.
#include <QApplication>
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <exception>
#include <optional>
#include <type_traits>
#include <functional>

namespace Kovalu::Testing {

// Points HOME and the XDG folders at `home` so documents, data and cache stay per process.
void isolateHome(const QString &home);
// French locale and the application's fonts, as at start-up.
void prepareApplication();

// Deletes every open dialog. A dialog opened over another is its child and goes with it, so each
// is deleted only while it still exists.
void fermerLesDialogues();

// The message of the snackbar shown now, empty when none is.
QString toast();

// The first widget named `nom` shown in a visible window, or null.
template <typename W = QWidget>
W *visible(const QString &nom)
{
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        if (fenetre->isVisible())
            for (W *trouve : fenetre->findChildren<W *>(nom))
                if (trouve->isVisibleTo(fenetre))
                    return trouve;
    return nullptr;
}

// Runs the event loop until `done` holds or the time runs out; returns `done()`. The time only
// ends a test that has failed: long enough for a machine running every test program at once.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Runs the event loop until nothing on this thread is ready to run: posted events, zero-delay
// timers and whatever they queue in turn. What another thread (the database, a server) or a timer
// not yet due will bring is not waited for: wait for that outcome itself. For an assertion that
// nothing changed once the work this thread had queued is done. False if it never went quiet.
bool waitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop until the task finishes and returns its result; an exception thrown by the
// task is rethrown here (QCoro::waitFor alone never returns from a failed task).
template <typename T>
T await(QCoro::Task<T> &&task)
{
    std::exception_ptr failure;
    std::optional<T> result;
    auto guarded = [](QCoro::Task<T> inner, std::exception_ptr &failure, std::optional<T> &result) -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(inner));
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(guarded(std::move(task), failure, result));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

inline void await(QCoro::Task<void> &&task)
{
    std::exception_ptr failure;
    auto guarded = [](QCoro::Task<void> inner, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(guarded(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Kovalu::Testing
