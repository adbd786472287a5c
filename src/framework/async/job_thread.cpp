#include "framework/async/job_thread.h"
#include "framework/async/spin_wait.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Kovalu::Async {

namespace {

// How long the thread watches for the next job after one, before it sleeps: a caller that goes
// on with another job right after its result (a screen's next read, the next sale) then hands it
// over without waking a sleeping thread, which costs tens of µs on a virtual machine. The caller's
// own thread must first take the result (and wake up for it, if it slept): with a sale written to
// disk that often took longer than 30 µs, so both threads paid a wake-up for half the sales.
constexpr std::chrono::microseconds kLinger(150);

} // namespace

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
            _posted.store(true, std::memory_order_relaxed);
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
        bool justRan = false;
        std::unique_lock lock(_mutex);
        for (;;) {
            if (_jobs.empty()) {
                if (_stopping)
                    return;
                if (justRan) {
                    justRan = false;
                    lock.unlock();
                    detail::spinUntil([this] { return _posted.load(std::memory_order_relaxed); },
                                      std::chrono::steady_clock::now() + kLinger);
                    lock.lock();
                    continue;
                }
                _sleeping = true;
                _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
                _sleeping = false;
                continue;
            }
            // The whole queue at once: one lock for a burst, and the order kept.
            batch.swap(_jobs);
            _posted.store(false, std::memory_order_relaxed);
            lock.unlock();
            for (auto &job : batch)
                job();
            batch.clear(); // the jobs' captures go before the lock is taken again
            justRan = true;
            lock.lock();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs; // guarded by _mutex
    bool _stopping = false;                  // guarded by _mutex
    bool _sleeping = false;                  // guarded by _mutex
    std::atomic<bool> _posted = false;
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
