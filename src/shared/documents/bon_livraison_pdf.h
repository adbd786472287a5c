#pragma once

// The A4 delivery note of an invoiced sale: the shop block and the title with the note's and the
// invoice's dates, the customer and the place of delivery (a line to fill by hand when none was
// typed), the delivered lines numbered from 1 with their quantities in words (and the prices when
// asked), the total delivered per packaging, the remarks, and two signature blocks; the footer on
// every page reminds the receiver to check the goods.
//   const QByteArray pdf = co_await genererBonLivraisonPdf(bon);   // Bon-de-livraison-BL-000042.pdf
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/bon_livraison_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

// Fails only when the document fonts cannot be read; a missing logo is left out.
Async::Task<QByteArray> genererBonLivraisonPdf(BonLivraisonDonnees donnees, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
