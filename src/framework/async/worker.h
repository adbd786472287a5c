#pragma once

// A thread of its own that runs the work given to it one piece at a time, in the order given,
// inside a Qt event loop: objects that need one there (a QSerialPort, a QTimer) live and work on
// it. Awaiting run() resumes the caller on its own thread with the work's result or exception.
//   Async::Worker impression(u"impression"_s);
//   auto *port = co_await impression.run([&] { return new QSerialPort(nom, impression.context()); });
//   co_await impression.run([port, ticket] { port->write(ticket); port->waitForBytesWritten(2000); });
// The awaiting thread needs an event loop (the UI thread has one). Objects made on the worker
// belong there: give them context() as parent, or delete them there. Destroying the worker (from
// another thread than its own) runs the work already given, deletes context() and its children on
// the worker thread, and joins it.
#include "framework/async/hand_over.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

namespace Kovalu::Async {

class Worker {
public:
    explicit Worker(const QString &name = {});
    ~Worker();
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    // Runs `job` on the worker after everything given before. `job` must not throw.
    void post(std::function<void()> job);

    // Runs `fn` on the worker; its result, or its exception, comes back through the task.
    template <typename Fn>
    auto run(Fn fn) -> Task<std::invoke_result_t<Fn &>>;
    // The same, then `afterwards` on the worker, once the caller has been sent the result and
    // before any later work: what the caller need not wait for. `afterwards` must not throw.
    template <typename Fn>
    auto runThen(Fn fn, std::function<void()> afterwards) -> Task<std::invoke_result_t<Fn &>>;

    // Lives on the worker thread: the parent of objects made there.
    QObject *context() const { return _context; }
    bool isCurrentThread() const;

private:
    class Thread;

    std::unique_ptr<Thread> _thread;
    QObject *_context = nullptr;
};

template <typename Fn>
auto Worker::run(Fn fn) -> Task<std::invoke_result_t<Fn &>>
{
    return runThen(std::move(fn), nullptr);
}

template <typename Fn>
auto Worker::runThen(Fn fn, std::function<void()> afterwards) -> Task<std::invoke_result_t<Fn &>>
{
    return detail::runThere([this](std::function<void()> job) { post(std::move(job)); }, std::move(fn),
                            std::move(afterwards));
}

} // namespace Kovalu::Async
