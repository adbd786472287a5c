#pragma once

// The push of stock movements and of quote conversions.
// Movements leave in two calls of each shop's pass: before the sales ("entrees") the entries the
// sales may need, after them ("mouvements") the rest. A priced entry dated at or after its
// product's earliest waiting sale waits for the second call, so that the server meets the sale
// before the entry that revalues the product; and while such a sale still waits after the sales
// steps (postponed, or held back) without an incident, the entry waits for a later pass. A refused request is sent again movement by
// movement, and so is one that a server error (a 5xx) fails in two passes in a row: a movement
// that fails alone on two passes becomes an incident, the others go through. An identifier the
// server holds for another movement is replaced, and the movement leaves under its new one at the
// next pass.
//   const int pris = co_await pushMouvements(passe, boutiqueId, true, premieresVentes);
#include "data/local/local_mouvements_stock.h"
#include "data/models/sync_push_request.h"
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace Kovalu::Sync {

Models::MouvementStockIn mouvementIn(const Local::LocalMouvementsStockData &mouvement);

// `avantVentes`: the call before the sales. `premieresVentes`: per product, its earliest waiting sale.
QCoro::Task<int> pushMouvements(Passe passe, QString boutiqueId, bool avantVentes, QHash<QString, QDateTime> premieresVentes);
QCoro::Task<int> pushConversionsDevis(Passe passe, QString boutiqueId);

} // namespace Kovalu::Sync
