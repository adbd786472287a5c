#pragma once

// Whether the application is in the foreground, and when it leaves it or comes back: checks that
// run "on each return to the foreground" listen here. On the desktop the application is in the
// foreground while one of its windows is the active one.
//   connect(cycle.get(), &AppLifecycle::foregroundChanged, this, [this](bool devant) { if (devant) verifier(); });
#include <QObject>

namespace Kovalu::Platform {

class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isForeground() const = 0;

signals:
    // Only on a change.
    void foregroundChanged(bool foreground);
};

// Follows QGuiApplication::applicationStateChanged: in the foreground while Qt::ApplicationActive.
// Without a QGuiApplication it stays in the foreground.
class QtAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    explicit QtAppLifecycle(QObject *parent = nullptr);
    bool isForeground() const override { return _foreground; }

private:
    bool _foreground = true;
};

} // namespace Kovalu::Platform
