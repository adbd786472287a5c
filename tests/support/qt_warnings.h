#pragma once

// A Qt warning, critical or fatal message fails the running test: printed and scrolled past, it
// is a fault nobody sees. A test that expects one says so while it lives:
//   Testing::ExpectedQtWarning attendu(u"QAbstractSocket: ..."_s);
// Each expectation swallows the warnings that contain its text, from any thread, and fails the
// test if none came before it ends. Debug and info messages go on to the usual output, and the
// offscreen platform's word that it cannot do what only a real one does is dropped.
#include <QString>

namespace Kovalu::Testing {

// Installed once by the test main, before the application is made.
void failOnQtWarnings();

class ExpectedQtWarning {
public:
    explicit ExpectedQtWarning(QString text);
    ~ExpectedQtWarning();
    ExpectedQtWarning(const ExpectedQtWarning &) = delete;
    ExpectedQtWarning &operator=(const ExpectedQtWarning &) = delete;

    const QString &text() const { return _text; }
    // How many warnings it has swallowed so far.
    int seen() const;

private:
    QString _text;
};

} // namespace Kovalu::Testing
