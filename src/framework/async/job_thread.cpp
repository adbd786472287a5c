#include "framework/async/job_thread.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Kovalu::Async {

class JobThread::Queue {
public:
    explicit Queue(const QString &name)
        : _thread(QThread::create([this] { loop(); }))
    {
        _thread->setObjectName(name);
        _thread->start();
    }

    ~Queue()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        _thread->wait();
    }

    void post(std::function<void()> job)
    {
        bool sleeping = false;
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
            sleeping = _sleeping;
        }
        if (sleeping)
            _wake.notify_one();
    }

    bool isCurrentThread() const { return QThread::currentThread() == _thread.get(); }

private:
    void loop()
    {
        std::deque<std::function<void()>> batch;
        std::unique_lock lock(_mutex);
        for (;;) {
            if (_jobs.empty()) {
                if (_stopping)
                    return;
                _sleeping = true;
                _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
                _sleeping = false;
                continue;
            }
            // The whole queue at once: one lock for a burst, and the order kept.
            batch.swap(_jobs);
            lock.unlock();
            for (auto &job : batch)
                job();
            batch.clear(); // the jobs' captures go before the lock is taken again
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs; // guarded by _mutex
    bool _stopping = false;                  // guarded by _mutex
    bool _sleeping = false;                  // guarded by _mutex
    std::unique_ptr<QThread> _thread; // last: started once the queue exists
};

JobThread::JobThread(const QString &name)
    : _queue(std::make_unique<Queue>(name))
{
}

JobThread::~JobThread() = default;

void JobThread::post(std::function<void()> job)
{
    _queue->post(std::move(job));
}

bool JobThread::isCurrentThread() const
{
    return _queue->isCurrentThread();
}

} // namespace Kovalu::Async
