#pragma once

// The till lock on screen. `AppLockGate` stands around the routed pages and, while the lock is
// on, covers them with `LockScreen`: the pages beneath take neither clicks nor keys, and the back
// key (Escape, mouse back) goes nowhere. It reports the application's background and foreground
// to the lock. `verrouillerLaCaisse` is the manual lock of the menus; `BoutonVerrouiller` its
// icon button for top bars.
//   auto *gate = new AppLockGate(container, *router, router->view());
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QCoroTask>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "features/auth/auth.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

class QLabel;

namespace Kovalu::Router {
class Router;
}

namespace Kovalu::Shared {
class ClavierPin;
}

namespace Kovalu::Auth {

class LockScreen : public QWidget {
    Q_OBJECT
public:
    explicit LockScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    Shared::ClavierPin *clavier() const { return _clavier; }
    // The text shown after a refused code: "Code incorrect. Réessayez.", the wait, or the missing code.
    static QString messageRefus(int secondesAvantEssai, bool codeIntrouvable);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    QCoro::Task<bool> deverrouiller(QString code);
    QCoro::Task<> confirmerDeconnexion();

    State::ProviderContainer &_container;
    QLabel *_titre;
    Shared::ClavierPin *_clavier;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

class AppLockGate : public QWidget {
    Q_OBJECT
public:
    AppLockGate(State::ProviderContainer &container, Router::Router &router, QWidget *page, QWidget *parent = nullptr);

    bool verrouille() const { return _verrouille; }
    LockScreen *ecranVerrou() const { return _ecran; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    State::ProviderContainer &_container;
    QPointer<Router::Router> _router;
    QWidget *_page;
    LockScreen *_ecran = nullptr;
    QObject *_priseRetour = nullptr; // owns the back handler while locked
    bool _verrouille = false;
    Ui::Watcher _watch;
};

class BoutonVerrouiller : public QToolButton {
    Q_OBJECT
public:
    explicit BoutonVerrouiller(State::ProviderContainer &container, QWidget *parent = nullptr);
};

} // namespace Kovalu::Auth
