#pragma once

// A thread of its own that runs the jobs given to it one at a time, in the order given, from a
// plain queue: a hand-over costs a lock and, only when the thread sleeps, one wake-up, with no
// event loop on its side. Awaiting run() resumes the caller on its own thread (which needs an
// event loop) with the job's result or exception. Nothing there can receive Qt events: work
// that needs objects living on its thread (a QSerialPort, a QTimer) goes to an Async::Worker.
// Destroying it (from another thread than its own) runs the jobs already given and joins it.
#include "framework/async/hand_over.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace Kovalu::Async {

class JobThread {
public:
    explicit JobThread(const QString &name);
    ~JobThread();
    JobThread(const JobThread &) = delete;
    JobThread &operator=(const JobThread &) = delete;

    // Runs `job` on the thread after everything given before, from any thread. `job` must not throw.
    void post(std::function<void()> job);

    template <typename Fn>
    auto run(Fn fn) -> Task<std::invoke_result_t<Fn &>>;
    // The same, then `afterwards` on the thread, once the caller has been sent the result and
    // before any later job: what the caller need not wait for. `afterwards` must not throw.
    template <typename Fn>
    auto runThen(Fn fn, std::function<void()> afterwards) -> Task<std::invoke_result_t<Fn &>>;

    bool isCurrentThread() const;

private:
    class Queue;
    std::unique_ptr<Queue> _queue;
};

template <typename Fn>
auto JobThread::run(Fn fn) -> Task<std::invoke_result_t<Fn &>>
{
    return runThen(std::move(fn), nullptr);
}

template <typename Fn>
auto JobThread::runThen(Fn fn, std::function<void()> afterwards) -> Task<std::invoke_result_t<Fn &>>
{
    return detail::runThere([this](std::function<void()> job) { post(std::move(job)); }, std::move(fn),
                            std::move(afterwards));
}

} // namespace Kovalu::Async
