#include "support/qt_warnings.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <map>
#include <mutex>

namespace Kovalu::Testing {

namespace {

// The expectations alive, with what each has swallowed; messages come from any thread.
std::mutex expectationsMutex;
std::map<const ExpectedQtWarning *, int> expectations;

QtMessageHandler usualOutput = nullptr;

// The offscreen platform the tests run on says so whenever a window asks for what only a real
// one does (opacity, size hints, raising, grabbing the keyboard): no fault of the program.
bool offscreenLimit(const QString &message)
{
    return message.startsWith(QLatin1String("This plugin does not support"));
}

bool swallowed(const QString &message)
{
    std::lock_guard lock(expectationsMutex);
    for (auto &[expectation, count] : expectations)
        if (message.contains(expectation->text())) {
            ++count;
            return true;
        }
    return false;
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtFatalMsg) {
        usualOutput(type, context, message); // a fatal message aborts there
        return;
    }
    if (offscreenLimit(message) || swallowed(message))
        return;
    const QByteArray category(context.category ? context.category : "default");
    const QByteArray from = category == "default" ? QByteArray() : " (" + category + ")";
    ADD_FAILURE() << "Qt " << (type == QtCriticalMsg ? "critical" : "warning") << from.constData()
                  << " nobody expected: " << message.toStdString();
}

} // namespace

void failOnQtWarnings()
{
    usualOutput = qInstallMessageHandler(&handle);
}

ExpectedQtWarning::ExpectedQtWarning(QString text)
    : _text(std::move(text))
{
    std::lock_guard lock(expectationsMutex);
    expectations.emplace(this, 0);
}

ExpectedQtWarning::~ExpectedQtWarning()
{
    int count = 0;
    {
        std::lock_guard lock(expectationsMutex);
        count = expectations.at(this);
        expectations.erase(this);
    }
    EXPECT_GT(count, 0) << "the Qt warning containing \"" << _text.toStdString() << "\" never came";
}

int ExpectedQtWarning::seen() const
{
    std::lock_guard lock(expectationsMutex);
    return expectations.at(this);
}

} // namespace Kovalu::Testing
