// kovalu: the host program. It opens the window, hands the platform plug-ins and the command line
// to the application library, and runs the event loop until the window is closed.
#include "app/app_main.h"
#include "build_config.h"
#include "host_platform.h"
#include "host_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovalu"));
    QApplication::setOrganizationName(QStringLiteral("Kovalu"));
    QApplication::setApplicationVersion(QString::fromLatin1(Kovalu::BuildConfig::kVersion));

    auto platform = Kovalu::Host::createPlatform();
    auto arguments = QApplication::arguments();
    arguments.removeFirst();

    Kovalu::Host::HostWindow window;
    window.setContent(Kovalu::appMain(platform, arguments));
    window.show();
    return QApplication::exec();
}
