#include "framework/async/worker.h"

#include <QSemaphore>
#include <QThread>

namespace Kovalu::Async {

// The context is made on the thread, so that it and its children are destroyed there, after
// the event loop has stopped.
class Worker::Thread : public QThread {
public:
    QObject *startWithContext()
    {
        start();
        _ready.acquire();
        return _context;
    }

protected:
    void run() override
    {
        QObject context;
        _context = &context;
        _ready.release();
        exec();
    }

private:
    QSemaphore _ready;
    QObject *_context = nullptr;
};

Worker::Worker(const QString &name)
    : _thread(std::make_unique<Thread>())
{
    _thread->setObjectName(name);
    _context = _thread->startWithContext();
}

Worker::~Worker()
{
    post([thread = _thread.get()] { thread->quit(); }); // after the work already given
    _thread->wait();
}

void Worker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(_context, std::move(job), Qt::QueuedConnection);
}

bool Worker::isCurrentThread() const
{
    return QThread::currentThread() == _thread.get();
}

} // namespace Kovalu::Async
