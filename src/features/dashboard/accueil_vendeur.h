#pragma once

// The seller's home: the closing reminder, the announcements, then the drawer of the open cash
// session (what was sold since it opened, the cash expected in the drawer, the mobile money) or
// the closed-till card.
//   colonne->addWidget(new AccueilVendeur(container, navigation));
#include "data/local/local_session.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/applications/application_kovi.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

namespace Kovalu::Dashboard {

// The open session's sales ticket, the applications and "Ma caisse" (drawer and mobile money).
class CaisseDuVendeur : public QWidget {
    Q_OBJECT
public:
    CaisseDuVendeur(State::ProviderContainer &container, Local::LocalSession session,
                    Shared::Applications::NavigationApplications navigation, QWidget *parent = nullptr);
    const Local::LocalSession &session() const { return _session; }

private:
    void refresh();

    State::ProviderContainer &_container;
    Local::LocalSession _session;
    Shared::Applications::NavigationApplications _navigation;
    QWidget *_contenu = nullptr;
    Ui::Watcher _watch;
};

// "La caisse est fermée", with "Ouvrir la caisse".
QWidget *caisseFermee(const Shared::Applications::NavigationApplications &navigation);

class AccueilVendeur : public QWidget {
    Q_OBJECT
public:
    AccueilVendeur(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                   QWidget *parent = nullptr);
    QCoro::Task<void> actualiser();

private:
    State::ProviderContainer &_container;
};

} // namespace Kovalu::Dashboard
