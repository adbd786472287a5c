#pragma once

// A thread of its own that runs the jobs given to it one at a time, in the order given, from a
// plain queue: a hand-over costs a lock and, only when the thread sleeps, one wake-up, with no
// event loop on either side of it (after a job the thread watches briefly for the next one first). Awaiting run() resumes the caller on its own thread (which needs
// an event loop) with the job's result or exception. Nothing there can receive Qt events: work
// that needs objects living on its thread (a QSerialPort, a QTimer) goes to an Async::Worker.
// Destroying it (from another thread than its own) runs the jobs already given and joins it.
#include "framework/async/outcome.h"
#include "framework/async/task.h"

#include <QString>

#include <coroutine>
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
    // Awaiting it runs `work` then `afterwards` on the thread; the caller resumes on its own.
    class Hop {
    public:
        Hop(JobThread &thread, std::function<void()> work, std::function<void()> afterwards)
            : _thread(thread)
            , _work(std::move(work))
            , _afterwards(std::move(afterwards))
        {
        }
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> caller);
        void await_resume() const noexcept {}

    private:
        JobThread &_thread;
        std::function<void()> _work;
        std::function<void()> _afterwards;
    };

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
    using R = std::invoke_result_t<Fn &>;
    Outcome<R> outcome;
    co_await Hop(*this, [&] { outcome.capture(fn); }, std::move(afterwards));
    co_return outcome.take();
}

} // namespace Kovalu::Async
