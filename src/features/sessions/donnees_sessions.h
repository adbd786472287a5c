#pragma once

// What the sessions' own screens read besides the public providers: the server's summary and the
// sales of one session, and the closed sessions with their totals.
//   const auto ventes = _watch(sessionVentesProvider(session.id));
#include "features/sessions/sessions.h"

#include "data/local/local_session.h"
#include "data/models/session_model.h"
#include "data/models/vente_historique.h"
#include "framework/state/state.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Sessions {

// The server's summary of a session; none on any failure (6 s at most).
extern const State::Family<State::FutureProvider<std::optional<Models::SessionResumeModel>>, QString>
    sessionResumeServeurProvider;
// The sales of a session, returns included: the server's with this device's unsent ones, or,
// without network or on a time-out, those stored on this device.
extern const State::Family<State::FutureProvider<Models::VenteListResponse>, QString> sessionVentesProvider;

// Session identifier to the server's sales total, from its list of the shop's sessions; the
// closed ones it lists are stored here on the way (a session waiting for upload is left alone).
// Empty when the server cannot answer.
extern const State::FutureProvider<QHash<QString, double>> sessionsServeurProvider;
// The shop's closed sessions, newest opening first, once the server's are stored.
extern const State::FutureProvider<std::vector<Local::LocalSession>> sessionsFermeesProvider;
// Session identifier to its sales total: the server's plus this device's unsent sales, or this
// device's sales for a session the server does not list.
extern const State::FutureProvider<QHash<QString, double>> ventesTotauxParSessionProvider;

} // namespace Kovalu::Sessions
