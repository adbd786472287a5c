#pragma once

// The pull of the current shop's catalogue, serial units and stock movements. The server's copy
// wins, except for what this device has not sent yet: a product with waiting stock work keeps its
// local stock and is never deleted (the merge itself reads that work, in its own transaction).
// A refusal or a failed link ends a pull quietly with what was applied so far; an answer that
// cannot be read fails it, and nothing of it is applied.
//   co_await tirerCatalogue(passe, boutiqueId);   // inside the engine's exclusive chain
//   co_await tirerMouvements(passe, boutiqueId);
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QString>

namespace Kovalu::Sync {

// Products with their packaging levels and categories, then the receipt settings, then the units.
QCoro::Task<void> tirerCatalogue(Passe passe, QString boutiqueId);
// The latest movements (at most 10 pages of 200); one made here updates its own row.
QCoro::Task<void> tirerMouvements(Passe passe, QString boutiqueId);

} // namespace Kovalu::Sync
