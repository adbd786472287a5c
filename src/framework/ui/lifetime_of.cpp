#include "framework/ui/lifetime_of.h"

namespace Kovalu::Ui {

LifetimeOf::LifetimeOf(const QObject *object)
{
    if (!object) {
        _source.requestStop();
        return;
    }
    // A copy of the source shares its state, and outlives this object if the connection does.
    _destroyed = QObject::connect(object, &QObject::destroyed, [source = _source]() mutable { source.requestStop(); });
}

LifetimeOf::~LifetimeOf()
{
    QObject::disconnect(_destroyed);
}

} // namespace Kovalu::Ui
