#include "platform/app_lifecycle.h"

#include <QGuiApplication>

namespace Kovalu::Platform {

QtAppLifecycle::QtAppLifecycle(QObject *parent)
    : AppLifecycle(parent)
{
    if (!qGuiApp)
        return;
    _foreground = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        const bool foreground = state == Qt::ApplicationActive;
        if (foreground == _foreground)
            return;
        _foreground = foreground;
        emit foregroundChanged(foreground);
    });
}

} // namespace Kovalu::Platform
