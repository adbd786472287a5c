#pragma once

// What every test binary shares: the prepared application and small waiting helpers.
#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

namespace Kovalu::Testing {

// Points HOME and the XDG folders at `home` so documents, data and cache stay per process.
void isolateHome(const QString &home);
// French locale and the application's fonts, as at start-up.
void prepareApplication();

// Runs the event loop until `done` holds or the time runs out; returns `done()`.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs the event loop until the task finishes and returns its result (exceptions propagate).
template <typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace Kovalu::Testing
