#pragma once

// Internals of Database: a Connection on a thread of its own (an Async::JobThread: a sale's
// hand-over is a queue, not a Qt event), and, for the writer, the registry of live watch queries
// that it re-runs after each commit. Not for direct use.
#include "framework/async/job_thread.h"
#include "framework/sql/connection.h"

#include <QObject>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Kovalu::Sql::Detail {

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

    Worker(const QString &path, Schema schema, Options options, Access access, std::shared_ptr<FileState> file);
    ~Worker(); // runs the jobs already posted, then closes the connection
    Worker(const Worker &) = delete;
    Worker &operator=(const Worker &) = delete;

    void post(Job job);
    // Runs fn(Connection&) on the worker; the caller resumes with its result or exception, and the
    // watch queries that the job's commits concern are run again after that, before the next job.
    template <typename Fn>
    auto run(Fn fn) -> Async::Task<std::invoke_result_t<Fn &, Connection &>>;
    // Registers the watcher and emits its first result in one job, so no commit falls between.
    void watch(std::shared_ptr<Watcher> watcher);
    void unwatch(const std::shared_ptr<Watcher> &watcher);

private:
    void announce();

    Connection _connection; // used on the thread only

    std::mutex _watchersMutex;
    std::vector<std::shared_ptr<Watcher>> _watchers;

    Async::JobThread _thread; // last: stopped before the members above go
};

template <typename Fn>
auto Worker::run(Fn fn) -> Async::Task<std::invoke_result_t<Fn &, Connection &>>
{
    return _thread.runThen([this, fn = std::move(fn)]() mutable { return fn(_connection); }, [this] { announce(); });
}

} // namespace Kovalu::Sql::Detail
