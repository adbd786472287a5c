#pragma once

// The A4 purchase order a shop sends to a supplier: the shop block and the title with the
// reference and the order's day, the supplier box (with the wished delivery date when there is
// one), the ordered lines at purchase price, the estimated total and the order's remark.
//   const QByteArray pdf = co_await genererBonCommandePdf(bon);   // Bon-de-commande-BC-000012.pdf
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/bon_commande_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

// Fails only when the document fonts cannot be read; a missing logo is left out.
Async::Task<QByteArray> genererBonCommandePdf(BonCommandeDonnees donnees, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
