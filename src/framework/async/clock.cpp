#include "framework/async/clock.h"

#include <QPointer>
#include <QTimer>

namespace Kovalu::Async {
namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }

    std::chrono::milliseconds monotonic() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    }

    Subscription singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        auto *timer = new QTimer;
        timer->setSingleShot(true);
        // Coarse timers may fire 5 % early: a time-out must never end before its time.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, fire = std::move(fire)] {
            timer->deleteLater(); // not `delete`: `fire` may end the subscription of this very timer
            fire();
        });
        timer->start(delay);
        return Subscription([guarded = QPointer<QTimer>(timer)] {
            if (guarded) {
                guarded->stop();
                guarded->deleteLater();
            }
        });
    }
};

} // namespace

Clock &systemClock()
{
    static SystemClock clock;
    return clock;
}

} // namespace Kovalu::Async
