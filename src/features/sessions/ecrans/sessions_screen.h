#pragma once

// "Ma caisse": the opening of the till while no session is open; otherwise the open session
// (who opened it and when, what was sold since by kind of payment, the float and the cash
// expected in the drawer, the session's sales and its cash-outs) with "Sortie d'argent" and
// "Fermer la caisse". "Actualiser" (or F5) reads the sales, the drawer and the server's figures again.
//   auto *ecran = new SessionsScreen(container);
#include "data/local/local_session.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class FonduEnchaine;
} // namespace Kovalu::Shared

namespace Kovalu::Sessions {

class OuvertureSession;

// The open session's page: its header, its sales and the bar of the two actions.
class SessionActive : public QWidget {
    Q_OBJECT
public:
    SessionActive(State::ProviderContainer &container, Local::LocalSession session, QWidget *parent = nullptr);
    const QString &sessionId() const { return _session.id; }
    void setSession(const Local::LocalSession &session);
    void actualiser();

private:
    void refresh();

    State::ProviderContainer &_container;
    Local::LocalSession _session;
    QWidget *_enTete = nullptr;
    QLabel *_nombreVentes;
    Shared::FonduEnchaine *_ventes;
    QWidget *_sorties = nullptr; // the session's cash-outs, rebuilt with the detail
    Ui::Watcher _watch;
};

class SessionsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SessionsScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::FonduEnchaine *_corps;
    QPointer<OuvertureSession> _ouverture;
    QPointer<SessionActive> _active;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Sessions
