#pragma once

// The A4 invoice of a sale, or the A4 quote of a prepared quote when the record has a validity
// date: the shop block and the title, the customer box, the lines table (flowing onto further
// pages, its header row on the first only), the totals, the amount in words, the payment mode,
// the seller and the remark, and the footer on every page.
//   const QByteArray pdf = co_await genererFacturePdf(Caisse::factureDeVente(vente, 42));   // Facture-000042.pdf
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/facture_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

// Fails only when the document fonts cannot be read; a missing logo is left out.
Async::Task<QByteArray> genererFacturePdf(FactureDonnees donnees, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
