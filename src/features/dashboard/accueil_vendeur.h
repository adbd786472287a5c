#pragma once

// The seller's home: the closing reminder, the announcements, then the drawer of the open cash
// session (what was sold since it opened, the cash expected in the drawer, the mobile money) or
// the closed-till card. The drawer row and the reminder also stand on the owner's home; both read
// the session and the clock when they are built.
//   colonne->addWidget(new AccueilVendeur(container, navigation));
#include "data/local/local_session.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/applications/application_kovi.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

namespace Kovalu::Dashboard {

// True when the drawer opened on an earlier local day, or when it is 19:00 or later.
bool rappelerFermeture(const QDateTime &ouverture, const QDateTime &maintenant);
// "depuis 8h05", "depuis hier à 18h30", "depuis le 03/03 à 9h00" (local time).
QString depuisQuand(const QDateTime &ouverture, const QDateTime &maintenant);

// Reads the open session, the announcements and every session's figures again, and waits for the
// session; never fails.
QCoro::Task<void> rafraichirCaisse(State::ProviderContainer &container);

// "Pensez à fermer la caisse" while the open session meets the reminder rule; hidden otherwise.
class RappelFermeture : public QWidget {
    Q_OBJECT
public:
    RappelFermeture(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                    QWidget *parent = nullptr);

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::Applications::NavigationApplications _navigation;
    QWidget *_carte = nullptr;
    Ui::Watcher _watch;
};

// "Dans le tiroir" with the cash expected (the opening float until the report is known), or
// "Caisse" / "Fermée"; a tap goes to "Ma caisse".
class LigneTiroir : public QWidget {
    Q_OBJECT
public:
    LigneTiroir(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                QWidget *parent = nullptr);

private:
    void refresh();

    Shared::Applications::NavigationApplications _navigation;
    QWidget *_ligne = nullptr;
    QString _affiche;
    Ui::Watcher _watch;
};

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
