#pragma once

// "Caisses des jours passés" and one session's detail. The history groups the shop's closed
// sessions by month (newest first) with their sales totals; a row opens the detail, which shows
// the session's state, its closing report, this device's sales and cash-outs, and prints the
// report on the ticket printer.
//   auto *liste = new SessionHistoryScreen(container);
//   auto *detail = new SessionDetailScreen(container, u"s-42"_s);
#include "data/local/local_session.h"
#include "features/sessions/sessions.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

namespace Kovalu::Shared {
class FonduEnchaine;
namespace Desktop {
class BoutonFenetre;
} // namespace Desktop
} // namespace Kovalu::Shared

namespace Kovalu::Sessions {

// The sessions of one month ("Mars 2026"), in list order, and their total.
struct MoisSessions {
    QString libelle;
    std::vector<Local::LocalSession> sessions;
    double total = 0;
};
// Grouped by the local month of their opening, groups in the order of their newest session.
std::vector<MoisSessions> grouperParMois(const std::vector<Local::LocalSession> &sessions,
                                         const QHash<QString, double> &totaux);

class SessionHistoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit SessionHistoryScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    void actualiser();

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::FonduEnchaine *_corps;
    Ui::Watcher _watch;
};

class SessionDetailScreen : public QWidget {
    Q_OBJECT
public:
    SessionDetailScreen(State::ProviderContainer &container, QString sessionId, QWidget *parent = nullptr);
    Shared::Desktop::BoutonFenetre *boutonImprimer() const { return _imprimer; }

private:
    void refresh();
    static QCoro::Task<void> imprimer(SessionDetailScreen *moi, Async::StopToken stop, SessionDetail detail);

    State::ProviderContainer &_container;
    QString _sessionId;
    Shared::FonduEnchaine *_corps;
    Shared::Desktop::BoutonFenetre *_imprimer = nullptr;
    bool _impression = false;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Sessions
