// A Qt warning fails the test it comes in, from whichever thread, unless the test expects it.
#include "support/qt_warnings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QLoggingCategory>

#include <thread>

using Kovalu::Testing::ExpectedQtWarning;

namespace {

// Its name, kovalu.essai, is expected in the failure text of the critical message below.
Q_LOGGING_CATEGORY(essai, "kovalu.essai")

TEST(QtWarnings, AnUnexpectedWarningOrCriticalFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(qWarning("colonne inconnue"), "Qt warning nobody expected: colonne inconnue");
    EXPECT_NONFATAL_FAILURE(qCCritical(essai) << "disque plein", "Qt critical (kovalu.essai) nobody expected");
    // The plain macro intercepts only failures raised in the current thread. The join stays inside
    // the statement so that the warning has come before the macro checks.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { qWarning("depuis un autre fil"); }).join(),
                                           "depuis un autre fil");
}

// The expectation lasts as long as its object: it counts messages containing its text, from other
// threads too, and lets others fail. One that saw nothing fails when destroyed, hence the braces
// inside the macro.
TEST(QtWarnings, AnExpectedWarningIsSwallowedAndOneThatNeverComesFails)
{
    {
        ExpectedQtWarning attendu(QStringLiteral("Argument missing"));
        qWarning("QString::arg: Argument missing: ?, colonne");
        std::thread([] { qWarning("Argument missing again"); }).join();
        EXPECT_EQ(attendu.seen(), 2);
        EXPECT_NONFATAL_FAILURE(qWarning("autre chose"), "autre chose");
    }
    EXPECT_NONFATAL_FAILURE({ const ExpectedQtWarning jamais(QStringLiteral("jamais")); }, "\"jamais\" never came");
    qDebug("un message de débogage ne fait rien échouer");
}

} // namespace
