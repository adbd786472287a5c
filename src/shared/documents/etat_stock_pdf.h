#pragma once

// The A4 documents of the shop's stock: the stock status (key figures, one table a category with
// its totals, the stock's purchase value) and the counting sheet (a blank form to count on paper,
// category by category). Both number their pages "Page x / y".
//   const QByteArray pdf = co_await genererEtatStockPdf(donnees);   // under donnees.nomFichier() + ".pdf"
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/rapport_inventaire_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

Async::Task<QByteArray> genererEtatStockPdf(EtatStockDonnees donnees, Async::Clock &horloge = Async::systemClock());
Async::Task<QByteArray> genererFicheComptagePdf(EtatStockDonnees donnees, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
