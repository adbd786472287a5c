#include "platform/app_lifecycle.h"

#include "framework/ui/next_turn.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace Kovalu::Platform {

QtAppLifecycle::QtAppLifecycle(QObject *parent)
    : AppLifecycle(parent)
{
    if (!qGuiApp)
        return;
    _foreground = calculer();
    qGuiApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { reevaluer(); });
}

bool QtAppLifecycle::calculer()
{
    const auto etat = QGuiApplication::applicationState();
    if (etat == Qt::ApplicationHidden || etat == Qt::ApplicationSuspended)
        return false;
    bool montree = false;
    for (const QWindow *fenetre : QGuiApplication::topLevelWindows()) {
        const auto type = fenetre->flags() & Qt::WindowType_Mask;
        if ((type != Qt::Window && type != Qt::Dialog) || !fenetre->isVisible())
            continue;
        montree = true;
        if (!(fenetre->windowStates() & Qt::WindowMinimized))
            return true;
    }
    if (montree)
        _fenetreVue = true;
    // Before any window was shown the application is starting, not away; once one was, every
    // window hidden or minimised is the background.
    return !_fenetreVue;
}

void QtAppLifecycle::reevaluer()
{
    const bool foreground = calculer();
    if (foreground == _foreground)
        return;
    _foreground = foreground;
    emit foregroundChanged(foreground);
}

bool QtAppLifecycle::eventFilter(QObject *objet, QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        if (objet->isWindowType()) {
            if (evenement->type() == QEvent::Show)
                _fenetreVue = true;
            // Once the event is through: the window's own state is up to date only then.
            Ui::onNextTurn(this, [this] { reevaluer(); });
        }
        break;
    default:
        break;
    }
    return AppLifecycle::eventFilter(objet, evenement);
}

} // namespace Kovalu::Platform

#include "moc_app_lifecycle.cpp"
