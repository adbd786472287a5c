#include "framework/async/hand_over.h"

#include <QObject>

namespace Kovalu::Async::detail {

namespace {

// A QObject of the calling thread, to resume coroutines there.
QObject *callerContext()
{
    thread_local QObject context;
    return &context;
}

} // namespace

void HandOver::await_suspend(std::coroutine_handle<> caller)
{
    QObject *home = callerContext();
    _post([work = std::move(_work), afterwards = std::move(_afterwards), home, caller] {
        work();
        QMetaObject::invokeMethod(home, [caller] { caller.resume(); }, Qt::QueuedConnection);
        if (afterwards)
            afterwards();
    });
}

} // namespace Kovalu::Async::detail
