#pragma once

// The push of a shop's waiting sales: oldest first, in batches of 20, each sale named by its
// local identifier so that a resend after a lost answer is taken once. A sale that names a record
// the server does not have yet waits silently. A batch the server refuses (a 4xx) is sent again
// sale by sale, so that only the sales refused alone become incidents; a server that is down (a
// 5xx) is no refusal: the batch is not split and the step is postponed. Each answer is applied in
// one transaction, marking only the sales unchanged since they were read.
//   const int pris = co_await pushVentes(passe, boutiqueId, sessionsAbsentes);
#include "data/local/local_lignes_vente.h"
#include "data/local/local_vente.h"
#include "data/models/sync_push_request.h"
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Sync {

static constexpr int kVentesParLot = 20;

// The sale as the server takes it: its optional values left out, its lines in the order given.
Models::VenteIn venteIn(const Local::LocalVente &vente, const std::vector<Local::LocalLignesVenteData> &lignes);

// The number of sales the server took. With `sessionId`, only that session's sales, and no
// session holds them back; otherwise the sales of a session in `absentes` wait.
QCoro::Task<int> pushVentes(Passe passe, QString boutiqueId, QSet<QString> absentes,
                            std::optional<QString> sessionId = std::nullopt);

} // namespace Kovalu::Sync
