#pragma once

// Internals of Database: the worker thread that owns the Connection, and the registry of live
// watch queries that it re-runs after each commit. Not for direct use.
#include "framework/sql/connection.h"

#include <QObject>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Kovalu::Sql::Detail {

// A QObject of the calling thread, to resume coroutines and deliver results there.
QObject *threadContext();

// One subscription of a watch query, shared by its handle and the worker.
class Watcher : public std::enable_shared_from_this<Watcher> {
public:
    Watcher(QSet<QString> tables, QObject *receiver);

    const QSet<QString> &tables() const { return _tables; }
    bool isCancelled() const { return _cancelled.load(); }
    // Set once, before the watcher is registered; runs on the worker.
    std::function<void(Connection &)> run;
    // Posts `delivery` to the subscriber's thread unless cancelled meanwhile.
    void deliver(std::function<void()> delivery);
    void cancel();

private:
    QSet<QString> _tables;
    std::mutex _mutex;
    QObject *_receiver;
    std::atomic<bool> _cancelled = false;
};

class Worker {
public:
    using Job = std::function<void(Connection &)>;

    Worker(QString path, Schema schema, Options options);
    ~Worker(); // runs the jobs already posted, then closes the connection
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    void post(Job job);
    // Registers the watcher and emits its first result in one job, so no commit falls between.
    void watch(std::shared_ptr<Watcher> watcher);
    void unwatch(const std::shared_ptr<Watcher> &watcher);

private:
    void loop(QString path, Schema schema, Options options);
    void announce(Connection &connection, const QSet<QString> &tables);

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;

    std::mutex _watchersMutex;
    std::vector<std::shared_ptr<Watcher>> _watchers;

    std::thread _thread;
};

// Awaiting this runs `work` on the worker and resumes the coroutine on its own thread.
// `work` must not throw (Database wraps it).
class Hop {
public:
    Hop(Worker &worker, std::function<void(Connection &)> work)
        : _worker(worker)
        , _work(std::move(work))
    {
    }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject *context = threadContext();
        _worker.post([work = std::move(_work), context, handle](Connection &c) {
            work(c);
            QMetaObject::invokeMethod(context, [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    void await_resume() const noexcept {}

private:
    Worker &_worker;
    std::function<void(Connection &)> _work;
};

template <typename R>
struct Outcome {
    std::optional<R> value;
    std::exception_ptr error;

    template <typename F>
    void capture(F &&f) noexcept
    {
        try {
            value.emplace(f());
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

    template <typename F>
    void capture(F &&f) noexcept
    {
        try {
            f();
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

} // namespace Kovalu::Sql::Detail
