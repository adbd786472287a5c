#pragma once

// The A5 note of goods coming back from a sale: a return note ("BON DE RETOUR") or an exchange
// voucher ("BON D'ÉCHANGE"): the shop block, the title, date and sale number, the returned lines,
// and a box with the labelled amounts, the customer and who recorded it; the footer on every page.
//   const QByteArray pdf = co_await genererBonRetourPdf(bon);   // under bon.nomFichier()
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/bon_retour_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

Async::Task<QByteArray> genererBonRetourPdf(BonRetourDonnees donnees, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
