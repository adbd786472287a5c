#pragma once

// Whether the application is in the foreground, and when it leaves it or comes back: checks that
// run "on each return to the foreground" listen here. On the desktop the application is in the
// background while all its windows are minimised or hidden; another program's window in front
// (the application merely inactive) is still the foreground.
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

// Follows the application's windows (shown, hidden, minimised) and the platform's hidden or
// suspended state. In the foreground until a first window has been shown, and without a
// QGuiApplication.
class QtAppLifecycle final : public AppLifecycle {
    Q_OBJECT
public:
    explicit QtAppLifecycle(QObject *parent = nullptr);
    bool isForeground() const override { return _foreground; }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    bool calculer();
    void reevaluer();

    bool _foreground = true;
    bool _fenetreVue = false;
};

} // namespace Kovalu::Platform
