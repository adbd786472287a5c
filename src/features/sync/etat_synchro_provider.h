#pragma once

// What the screens follow of the synchronisation, live from the local database: the shops the
// user may synchronise, the records still waiting in them, the current shop's waiting sales and
// the incidents of those shops, most recent first. Signed out, the shops are none and the counts 0.
//   const auto n = ref.watch(elementsEnAttenteProvider);        // AsyncValue<qint64>
//   const auto incidents = ref.watch(incidentsSyncProvider);    // AsyncValue<std::vector<IncidentSync>>
#include "features/sync/sync.h"

#include "data/local/incident_sync.h"
#include "data/models/session_user.h"
#include "data/models/boutique_model.h"
#include "framework/state/state.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Sync {

// The user's own shop, the current one, and for an owner every shop the server lists (`listees`,
// none when that list failed). None without a user.
QSet<QString> boutiquesAccessibles(const std::optional<Models::SessionUser> &utilisateur,
                                   const std::optional<QString> &courante,
                                   const std::optional<QList<Models::BoutiqueModel>> &listees);

extern const State::FutureProvider<QSet<QString>> boutiquesAccessiblesProvider;

} // namespace Kovalu::Sync
