/*
 * Runs jobs on one connection, on a thread of its own, and after each job re-runs the watchers
 * whose tables its commits touched. A watcher's run() executes on that thread and can pass its
 * result to deliver(), which queues it for the receiver's thread. Mutexes guard the state that
 * cancel() and unwatch() change from other threads.
 */
#include "framework/sql/worker.h"

namespace Kovalu::Sql::Detail {

Watcher::Watcher(QSet<QString> tables, QObject *receiver)
    : _tables(std::move(tables))
    , _receiver(receiver)
{
}

void Watcher::deliver(std::function<void()> delivery)
{
    // Held across check and post, so that cancel() cannot schedule the receiver's deletion in
    // between. The call is only queued, so the delivery itself does not run under the lock.
    std::lock_guard lock(_mutex);
    if (!_cancelled)
        QMetaObject::invokeMethod(_receiver, std::move(delivery), Qt::QueuedConnection);
}

void Watcher::cancel()
{
    std::lock_guard lock(_mutex);
    if (_cancelled.exchange(true))
        return;
    // Deliveries already queued for the receiver are dropped with it or see the flag.
    _receiver->deleteLater();
}

Worker::Worker(const QString &path, Schema schema, Options options, Access access, std::shared_ptr<FileState> file)
    : _connection(path, std::move(schema), options, access, std::move(file))
    , _thread(access == Access::ReadOnly ? QStringLiteral("sql-reader") : QStringLiteral("sql-writer"))
{
}

Worker::~Worker()
{
    _thread.post([this] { _connection.close(); });
}

void Worker::post(Job job)
{
    _thread.post([this, job = std::move(job)] {
        job(_connection);
        announce();
    });
}

void Worker::watch(std::shared_ptr<Watcher> watcher)
{
    post([this, watcher = std::move(watcher)](Connection &c) {
        // A subscription may end before this job starts; its unwatch() then found nothing to
        // erase, and registering it now would keep it for good.
        if (watcher->isCancelled())
            return;
        {
            std::lock_guard lock(_watchersMutex);
            _watchers.push_back(watcher);
        }
        watcher->run(c);
    });
}

void Worker::unwatch(const std::shared_ptr<Watcher> &watcher)
{
    std::lock_guard lock(_watchersMutex);
    std::erase(_watchers, watcher);
}

void Worker::announce()
{
    const QSet<QString> tables = _connection.takeCommittedTables();
    if (tables.isEmpty())
        return;
    // Copied out so that the queries run without the mutex: unwatch() need not wait for them, and
    // a watcher erased meanwhile stays alive.
    std::vector<std::shared_ptr<Watcher>> affected;
    {
        std::lock_guard lock(_watchersMutex);
        for (const auto &watcher : _watchers)
            if (!watcher->isCancelled() && watcher->tables().intersects(tables))
                affected.push_back(watcher);
    }
    for (const auto &watcher : affected)
        watcher->run(_connection);
}

} // namespace Kovalu::Sql::Detail
