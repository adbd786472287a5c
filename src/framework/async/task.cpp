/*
 * Holds the last stop for a failure no caller awaits: one process-wide handler, shared by the
 * reporting and replacing functions, with plain logging behind it.
 */
#include "framework/async/task.h"

#include <QDebug>
#include <typeinfo>

namespace Kovalu::Async {
namespace {
ErrorHandler &unhandledHandler()
{
    static ErrorHandler handler = [](std::exception_ptr error) {
        qCritical().noquote() << "Unhandled failure in a task:" << describe(error);
    };
    return handler;
}
} // namespace

ErrorHandler setUnhandledHandler(ErrorHandler handler)
{
    // The previous handler is handed back, so a caller can put it back later.
    return std::exchange(unhandledHandler(), std::move(handler));
}

void reportUnhandled(std::exception_ptr error)
{
    if (const auto &handler = unhandledHandler()) {
        try {
            handler(error);
            return;
        } catch (...) {
            // Control goes on to the log line below, so the original failure is not lost with the
            // handler's own.
            qCritical().noquote() << "The unhandled-failure handler failed:" << describe(std::current_exception());
        }
    }
    qCritical().noquote() << "Unhandled failure in a task:" << describe(error);
}

QString describe(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("no failure");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what()));
    } catch (const Cancelled &e) {
        // Cancelled is not a std::exception, hence a branch of its own.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("a failure that is not a std::exception");
    }
}

} // namespace Kovalu::Async
