#include "framework/sql/worker.h"

namespace Kovalu::Sql::Detail {

QObject *threadContext()
{
    thread_local QObject context;
    return &context;
}

Watcher::Watcher(QSet<QString> tables, QObject *receiver)
    : _tables(std::move(tables))
    , _receiver(receiver)
{
}

void Watcher::deliver(std::function<void()> delivery)
{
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

Worker::Worker(QString path, Schema schema, Options options)
    : _thread([this, path = std::move(path), schema = std::move(schema), options] { loop(path, schema, options); })
{
}

Worker::~Worker()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void Worker::post(Job job)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void Worker::watch(std::shared_ptr<Watcher> watcher)
{
    post([this, watcher = std::move(watcher)](Connection &c) {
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

void Worker::loop(QString path, Schema schema, Options options)
{
    Connection connection(std::move(path), std::move(schema), options);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty())
                break;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job(connection);
        if (auto tables = connection.takeCommittedTables(); !tables.isEmpty())
            announce(connection, tables);
    }
    connection.close();
}

void Worker::announce(Connection &connection, const QSet<QString> &tables)
{
    std::vector<std::shared_ptr<Watcher>> affected;
    {
        std::lock_guard lock(_watchersMutex);
        for (const auto &watcher : _watchers)
            if (!watcher->isCancelled() && watcher->tables().intersects(tables))
                affected.push_back(watcher);
    }
    for (const auto &watcher : affected)
        watcher->run(connection);
}

} // namespace Kovalu::Sql::Detail
