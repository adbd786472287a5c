/*
 * Gives a test process its own home folder and a French, themed application, then lets tests drive
 * the event loop by hand. The folders go into environment variables, so `isolateHome()` belongs
 * before anything that reads them, while `prepareApplication()` needs the application object to
 * exist.
 */
#include "support/test_app.h"

#include "build_config.h"
#include "framework/ui/qt_translations.h"
#include "shared/app_snackbar.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/fonts.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>

namespace Kovalu::Testing {

void isolateHome(const QString &home)
{
    QDir(home).mkpath(QStringLiteral("Documents"));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    // Qt warns when it has to make up a runtime folder, or finds one others may read.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

void prepareApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kovalu"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kovalu"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::kVersion));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // `QLocale()` yields the default set just above, so the two calls keep this order.
    Ui::installQtTranslations(QLocale());
    Theme::loadApplicationFonts();
    Theme::AppTheme::light(*qApp);
}

void fermerLesDialogues()
{
    // Collected first, deleted after: a pointer whose dialog went with its parent has become null,
    // and deleting null does nothing. Visibility is not checked, so hidden dialogs go too.
    QList<QPointer<QWidget>> dialogues;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w))
            dialogues << w;
    for (const QPointer<QWidget> &d : dialogues)
        delete d.data();
}

QString toast()
{
    QWidget *vue = Shared::AppSnackbar::courant();
    auto *message = vue ? vue->findChild<QLabel *>(QStringLiteral("messageToast")) : nullptr;
    return message ? message->text() : QString();
}

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so it is tried at least once even with a zero
    // timeout, and a success in the last round still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool waitUntilIdle(std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    for (;;) {
        // Outside a running loop deleteLater() waits for this, as it does in QTest::qWait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The dispatcher says whether it found anything ready; a round that found nothing is quiet.
        if (!QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents))
            return true;
        // Reached only after a round that found work: a handler that keeps queuing more runs until
        // the time is up, then gives false.
        if (deadline.hasExpired())
            return false;
    }
}

} // namespace Kovalu::Testing
