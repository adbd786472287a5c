#include "framework/async/hand_over.h"
#include "framework/async/spin_wait.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <memory>

namespace Kovalu::Async::detail {

namespace {

// How long after handing work over the calling thread, with nothing else to do, watches for the
// result before its event loop sleeps: a sale written to disk or a read comes back within it
// without a wake-up. A longer job costs that much of one processor once, then the thread sleeps.
constexpr std::chrono::microseconds kWatch(300);

// How many of a thread's hand-overs are still out: shared with the jobs, which count down after
// the caller's thread may already have resumed and ended.
using Out = std::shared_ptr<std::atomic<int>>;

// The calling thread's side of its hand-overs: the object its coroutines resume on, and the count
// of those still out.
class CallerSide : public QObject {
public:
    // The count for the job to take down once the caller's resumption is posted.
    Out handedOver()
    {
        _out->fetch_add(1, std::memory_order_relaxed);
        _lastHandedOver = std::chrono::steady_clock::now();
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        if (dispatcher && dispatcher != _watched) {
            _watched = dispatcher;
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { watchBeforeSleeping(); });
        }
        return _out;
    }

private:
    void watchBeforeSleeping() const
    {
        spinUntil([this] { return _out->load(std::memory_order_acquire) == 0; }, _lastHandedOver + kWatch);
    }

    const Out _out = std::make_shared<std::atomic<int>>(0);
    std::chrono::steady_clock::time_point _lastHandedOver; // the caller's thread only
    QPointer<QAbstractEventDispatcher> _watched;           // the caller's thread only
};

CallerSide &callerSide()
{
    thread_local CallerSide side;
    return side;
}

} // namespace

void HandOver::await_suspend(std::coroutine_handle<> caller)
{
    CallerSide *home = &callerSide();
    _post([work = std::move(_work), afterwards = std::move(_afterwards), home, out = home->handedOver(), caller] {
        work();
        QMetaObject::invokeMethod(home, [caller] { caller.resume(); }, Qt::QueuedConnection);
        out->fetch_sub(1, std::memory_order_release);
        if (afterwards)
            afterwards();
    });
}

} // namespace Kovalu::Async::detail
