// The desktop's foreground: minimised or hidden windows are the background, an application that
// is merely inactive is not.
#include "platform/app_lifecycle.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

using namespace Kovalu;

TEST(CycleDeVie, MinimiseeOuCacheeLaFenetreEstEnArrierePlanInactiveNon)
{
    Platform::QtAppLifecycle cycle;
    QList<bool> annonces;
    QObject::connect(&cycle, &Platform::AppLifecycle::foregroundChanged, [&](bool devant) { annonces << devant; });
    EXPECT_TRUE(cycle.isForeground()) << "starting, no window yet";

    QWidget fenetre;
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_TRUE(cycle.isForeground());

    fenetre.showMinimized();
    ASSERT_TRUE(Testing::waitUntil([&] { return !cycle.isForeground(); }));
    fenetre.showNormal();
    ASSERT_TRUE(Testing::waitUntil([&] { return cycle.isForeground(); }));
    fenetre.hide();
    ASSERT_TRUE(Testing::waitUntil([&] { return !cycle.isForeground(); }));
    fenetre.show();
    ASSERT_TRUE(Testing::waitUntil([&] { return cycle.isForeground(); }));
    EXPECT_EQ(annonces, (QList<bool>{false, true, false, true}));

    // Another program in front: the application is inactive, still in the foreground.
    QWidget autre;
    autre.show();
    autre.activateWindow();
    fenetre.clearFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&autre));
    ASSERT_TRUE(Testing::waitUntilIdle());
    EXPECT_TRUE(cycle.isForeground());
    EXPECT_EQ(annonces.size(), 4);
}
