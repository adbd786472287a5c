// Signing out forgets the consolidated dashboard's copies, and only them.
#include "features/dashboard/dashboard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// The files go where writableLocation points, the folder the deletion has to look in for the
// copies to disappear. Both shapes of copy are covered, one with a shop alone and one with a shop
// and a month.
TEST(CacheTableauDeBord, SeulesLesCopiesDuTableauConsolideSontEffacees)
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList copies{"dashboard_consolide_b1.json", "dashboard_consolide_b2_2025-03.json"};
    // The last name holds the copies' prefix, but not at its start: a match anywhere in the name
    // would delete it and fail the test.
    const QStringList autres{"kovalu.db", "dashboard_b1.json", "mon_dashboard_consolide_b1.json"};
    for (const QString &nom : copies + autres) {
        QFile fichier(documents.filePath(nom));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly)) << nom.toStdString();
        fichier.write("{}");
    }
    documents.mkpath(QStringLiteral("dashboard_consolide_dossier")); // not a file: left alone

    Kovalu::Dashboard::effacerCacheTableauDeBord();

    for (const QString &nom : copies)
        EXPECT_FALSE(documents.exists(nom)) << nom.toStdString();
    for (const QString &nom : autres)
        EXPECT_TRUE(documents.exists(nom)) << nom.toStdString();
    EXPECT_TRUE(documents.exists(QStringLiteral("dashboard_consolide_dossier")));
    Kovalu::Dashboard::effacerCacheTableauDeBord(); // nothing left to delete: no failure
}

} // namespace
