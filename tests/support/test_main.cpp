// Entry point of every test binary: an offscreen application with the French locale and the
// application's fonts, and a home folder of its own so that tests never share files.
#include "platform/local_time_zone.h"
#include "support/qt_warnings.h"
#include "support/test_app.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // As the program starts.
    Kovalu::Platform::readLocalTimeZoneOnce();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    Kovalu::Testing::isolateHome(home.path());
    Kovalu::Testing::failOnQtWarnings();

    QApplication application(argc, argv);
    Kovalu::Testing::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // What the application's teardown says belongs to no test.
    qInstallMessageHandler(nullptr);
    return result;
}
