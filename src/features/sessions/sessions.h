#pragma once

// What other features use of the cash sessions: the open session of the current shop and its
// commands, the figures of a session, and the refresh of those figures after the sales.
//   const auto session = container.read(sessionNotifierProvider);          // AsyncValue<optional<LocalSession>>
//   auto &caisse = container.read(sessionNotifierProvider.notifier());
//   const bool ouverte = co_await caisse.ouvrir(25000);                     // false: caisse.erreur() says why
//   rafraichirChiffresCaisse(container);                                   // after a sale
//   _pile->addWidget(ecranOuvertureSession(container, _pile));              // the till without a session
// Opening and cash-outs are written here first and sent by the synchronisation engine when the
// server does not take them at once; closing asks the server first and closes here when it
// cannot be reached or operations of the session still wait. The dashboards register the
// invalidation of their figures with `chiffresCaisse()`.
#include "data/local/local_depense.h"
#include "data/local/local_session.h"
#include "data/local/local_vente.h"
#include "data/models/session_model.h"
#include "data/models/vente_historique.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
} // namespace Kovalu::Local

namespace Kovalu::Sessions {

// How much cash must be in the drawer of a cash session, and what makes it up. Nothing here is
// rounded: the display rounds.
struct SessionRapport {
    double retours = 0;                // as the server counts them; 0 when computed here
    double remboursementsEspeces = 0;  // cash given back for returns and cancellations
    double encaissementsClients = 0;   // customer payments received, all modes
    double encaissementsClientsEspeces = 0;
    // Mobile-money part of the sales by operator code, in order of first appearance.
    std::vector<std::pair<QString, double>> ventesParOperateur;
    double entrees = 0;                // money in besides cash sales
    bool tiroirServeur = false;        // the drawer figures are the server's
    Local::LocalSession session;
    int nbVentes = 0;
    double totalVentes = 0;
    double ventesEspeces = 0;
    double ventesMobile = 0;
    double ventesCredit = 0;
    double sorties = 0;                // money taken out of the drawer
    double theorique = 0;              // cash expected in the drawer
    std::optional<double> ecart;       // declared minus expected; none while nothing is declared

    bool operator==(const SessionRapport &) const = default;
};

// The current shop's open session (none without a shop or an open session), reconciled with the
// server by `sessionActiveProvider`, and the commands that change it. `erreur`, `fermeeAilleurs`
// and `dernierRapport` say what the last command found; a reload keeps them.
class SessionNotifier : public State::AsyncNotifier<std::optional<Local::LocalSession>> {
public:
    QCoro::Task<std::optional<Local::LocalSession>> build() override;

    // Opens a session with the float in the signed-in user's name: written here, then sent. True
    // when the session is open on this device (also when one was open already: that one stays, with
    // its float, and the state reloads to it); `erreur` is then cleared. False without a user or a
    // shop, or when the server refused it (the row is then removed, `erreur` says why).
    QCoro::Task<bool> ouvrir(double montantInitial);
    // Stores a cash-out of the open session and starts a push; false, with nothing written,
    // without a session or a shop or for an amount not above 0. A blank reason is "Sortie de caisse".
    QCoro::Task<bool> enregistrerSortie(QString motif, std::optional<QString> categorie, double montant);
    // Closes the open session with the declared cash: the server's summary, or the local one when
    // the server cannot be reached or operations of the session still wait. None when nothing was
    // closed by this call (no session, a refusal, a session already closed on another device).
    QCoro::Task<std::optional<Models::SessionResumeModel>> fermer(double montantFinalDeclare);

    const std::optional<QString> &erreur() const { return _erreur; }
    bool fermeeAilleurs() const { return _fermeeAilleurs; }
    const std::optional<SessionRapport> &dernierRapport() const { return _dernierRapport; }

private:
    // The open session as the state has it now, the last one while it reloads.
    std::optional<Local::LocalSession> sessionCourante() const;

    std::optional<QString> _erreur;
    bool _fermeeAilleurs = false;
    std::optional<SessionRapport> _dernierRapport;
};

extern const State::AsyncNotifierProvider<SessionNotifier> sessionNotifierProvider;

// The current shop's open session in the local database once reconciled with the server: a
// session the server names is stored, a synchronised one it no longer has open is closed here.
// Only "no network at all" skips the server; its failures are ignored.
extern const State::FutureProvider<std::optional<Local::LocalSession>> sessionActiveProvider;


// One session as this device has it: the row, its drawer report (with the server's drawer when it
// answers for a synchronised session), its sales newest first, its expenses and the names of the
// shop's customers and suppliers.
struct SessionDetail {
    Local::LocalSession session;
    SessionRapport rapport;
    std::vector<Local::LocalVente> ventes;
    std::vector<Local::LocalDepense> depenses;
    QHash<QString, QString> nomsTiers;

    bool operator==(const SessionDetail &) const = default;
};
extern const State::Family<State::FutureProvider<std::optional<SessionDetail>>, QString> sessionDetailProvider;


// The invalidations of the figures that follow the sales (the session's sales, its summary and
// detail, the dashboards and trends), in registration order.
std::vector<std::function<void(State::ProviderContainer &)>> &chiffresCaisse();
void rafraichirChiffresCaisse(State::ProviderContainer &container);

// The till while no cash session is open: the opening float, then "Ouvrir la caisse", which opens
// the session through `SessionNotifier::ouvrir`.
QWidget *ecranOuvertureSession(State::ProviderContainer &container, QWidget *parent = nullptr);

// "Ma caisse" ("/sessions"): the opening, or the open session with its cash-outs and its close.
QWidget *ecranSessions(State::ProviderContainer &container, const Router::RouteState &etat);
// "historique": the closed sessions by month; "details/:id": one session and its report.
QWidget *ecranHistoriqueSessions(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranDetailSession(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Sessions
