// Entry point of every test binary: an offscreen application with the French locale and the
// application's fonts, and a home folder of its own so that tests never share files.
#include "platform/local_time_zone.h"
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

    QApplication application(argc, argv);
    Kovalu::Testing::prepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
