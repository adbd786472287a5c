#include "framework/async/hand_over.h"

#include <QObject>

#include <memory>
#include <mutex>

namespace Kovalu::Async::detail {

namespace {

// Where a thread's coroutines resume: the object living on it that their resumption is posted to,
// for as long as the thread lives. A job still out when its caller's thread ends finds it closed
// and drops the resumption: nothing can run on that thread any more.
class Home {
public:
    explicit Home(QObject *context)
        : _context(context)
    {
    }

    void resume(std::coroutine_handle<> caller)
    {
        std::lock_guard lock(_mutex);
        if (_context)
            QMetaObject::invokeMethod(_context, [caller] { caller.resume(); }, Qt::QueuedConnection);
    }

    // Before the context goes: a resumption posted until then is dropped with it.
    void close()
    {
        std::lock_guard lock(_mutex);
        _context = nullptr;
    }

private:
    std::mutex _mutex;
    QObject *_context; // guarded by _mutex
};

// The calling thread's side of its hand-overs, ended with the thread; the jobs share its home,
// which outlives it.
class CallerSide {
public:
    CallerSide() = default;
    ~CallerSide() { _home->close(); }
    CallerSide(const CallerSide &) = delete;
    CallerSide &operator=(const CallerSide &) = delete;

    const std::shared_ptr<Home> &home() const { return _home; }

private:
    QObject _context;
    const std::shared_ptr<Home> _home = std::make_shared<Home>(&_context);
};

const std::shared_ptr<Home> &home()
{
    thread_local CallerSide side;
    return side.home();
}

} // namespace

void HandOver::await_suspend(std::coroutine_handle<> caller)
{
    _post([work = std::move(_work), afterwards = std::move(_afterwards), home = home(), caller] {
        work();
        home->resume(caller);
        if (afterwards)
            afterwards();
    });
}

} // namespace Kovalu::Async::detail
