// kovalu: the host program. It opens the window, hands the platform plug-ins and the command line
// to the application library, and runs the event loop until the window is closed.
#include "app/app_main.h"
#include "build_config.h"
#include "host_platform.h"
#include "host_window.h"
#include "platform/local_time_zone.h"
#include "processus_hote.h"

#include <QApplication>

int main(int argc, char **argv)
{
    Kovalu::Platform::readLocalTimeZoneOnce();
    Kovalu::Host::ProcessusHote processus;
    // Qt reads the command line as UTF-8 and scales every monitor by its own DPI.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kovalu"));
    QApplication::setOrganizationName(QStringLiteral("Kovalu"));
    QApplication::setApplicationVersion(QString::fromLatin1(Kovalu::BuildConfig::kVersion));

    auto arguments = QApplication::arguments();
    arguments.removeFirst();

    Kovalu::Host::HostWindow window;
    processus.suivreTheme(window);
    Kovalu::Platform::Registry platform;
    return Kovalu::Host::run(window, [&] {
        platform = Kovalu::Host::createPlatform();
        return Kovalu::appMain(platform, arguments);
    });
}
