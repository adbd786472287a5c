#pragma once

// What other features use of the cash sessions: the open session of the current shop, its opening,
// and the refresh of the figures that follow the sales.
//   const auto session = container.read(sessionNotifierProvider);          // AsyncValue<optional<LocalSession>>
//   co_await container.read(sessionNotifierProvider.notifier()).ouvrir(25000);
//   rafraichirChiffresCaisse(container);                                   // after a sale
//   _pile->addWidget(ecranOuvertureSession(container, _pile));              // the till without a session
// The session screens (expenses, closing, history) and the dashboards come with their features;
// each registers the invalidation of its figures with `chiffresCaisse()`.
#include "data/local/local_session.h"
// LigneTicket, the label-and-value row of ticket-paper cards, comes with the closing report.
#include "features/sessions/rapport/rapport_cloture.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Sessions {

// The current shop's open session in the local database, none without a shop or an open session.
class SessionNotifier : public State::AsyncNotifier<std::optional<Local::LocalSession>> {
public:
    QCoro::Task<std::optional<Local::LocalSession>> build() override;

    // Opens a session with the opening float (never below 0) in the signed-in user's name, written
    // locally and waiting for upload; an open session already there is kept and given back.
    // Fails without a signed-in user or a current shop.
    QCoro::Task<Local::LocalSession> ouvrir(double montantInitial);
};

extern const State::AsyncNotifierProvider<SessionNotifier> sessionNotifierProvider;

// The current shop's open session, read again each time the checkout invalidates it (after a
// sale and on its refresh).
extern const State::FutureProvider<std::optional<Local::LocalSession>> sessionActiveProvider;

// The invalidations of the figures that follow the sales (the session's sales, its summary and
// detail, the dashboards and trends), in registration order.
std::vector<std::function<void(State::ProviderContainer &)>> &chiffresCaisse();
void rafraichirChiffresCaisse(State::ProviderContainer &container);

// The till while no cash session is open: the opening float, then "Ouvrir la caisse", which opens
// the session through `SessionNotifier::ouvrir`.
QWidget *ecranOuvertureSession(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Sessions
