/*
 * Installs the handler that logs an escaped exception, then shows the toast from the interface
 * thread.
 */
#include "app/erreur_inattendue.h"

#include "shared/app_snackbar.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QWidget>

namespace Kovalu::App {

namespace {

// With neither `racine` nor an active window there is nowhere to show a toast, and the log entry
// is the only trace.
void signaler(const QPointer<QWidget> &racine)
{
    QWidget *contexte = racine ? racine.data() : QApplication::activeWindow();
    if (contexte)
        Shared::AppSnackbar::error(contexte, QString::fromUtf8(kErreurInattendue));
}

} // namespace

Async::ErrorHandler installerErreurInattendue(QWidget *racine)
{
    // The handler is global and may outlive the widget; the guarded pointer then turns null and
    // does not dangle.
    QPointer<QWidget> garde(racine);
    return Async::setUnhandledHandler([garde](std::exception_ptr error) {
        qCritical().noquote() << "Erreur inattendue :" << Async::describe(error);
        auto *application = QCoreApplication::instance();
        if (!application)
            return;
        // Widgets live on the interface thread; a failure reported elsewhere is shown from there.
        if (QThread::currentThread() == application->thread())
            signaler(garde);
        else
            QMetaObject::invokeMethod(application, [garde] { signaler(garde); }, Qt::QueuedConnection);
    });
}

} // namespace Kovalu::App
