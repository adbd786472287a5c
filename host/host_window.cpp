/*
 * Holds the main window and the program's run: the page is made first, put into the window, laid
 * out while still hidden, then shown, and the event loop runs until an accepted close makes it
 * exit.
 */
#include "host_window.h"

#include "framework/async/task.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLayout>
#include <QVBoxLayout>

namespace Kovalu::Host {

HostWindow::HostWindow()
{
    setWindowTitle(QStringLiteral("Kovalu"));
    setGeometry(QRect(kOrigin, kSize));
    // Given `this`, the layout becomes the window's own, which `setContent` and `reveal` reach
    // through `layout()`.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void HostWindow::setContent(QWidget *content)
{
    content->setParent(this);
    layout()->addWidget(content);
    content->setFocus();
}

void HostWindow::reveal()
{
    // Styles first, since they can change the size hints the layout works from.
    ensurePolished();
    layout()->activate();
    show();
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // The base class decides first, so `closed` is not emitted for a refused close.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

int run(HostWindow &window, const std::function<QWidget *()> &createPage)
{
    QWidget *page = nullptr;
    try {
        page = createPage();
    } catch (...) {
        // An exception stops here and becomes exit code 1 rather than ending the process without a
        // message.
        qCritical().noquote() << "Impossible de démarrer l'application :" << Async::describe(std::current_exception());
        return 1;
    }
    if (!page) {
        qCritical().noquote() << "Impossible de démarrer l'application : aucune page.";
        return 1;
    }
    window.setContent(page);
    // Queued because `exit` has no effect before the event loop runs: a close arriving during
    // `reveal` still ends the program once the loop starts.
    QObject::connect(&window, &HostWindow::closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    window.reveal();
    return QApplication::exec();
}

} // namespace Kovalu::Host
