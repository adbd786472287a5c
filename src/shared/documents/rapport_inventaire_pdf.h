#pragma once

// The A4 count report of an inventory: key figures, the gaps (shortages first, tinted), every
// counted line by name, and room for the manager's signature; "Page x / y" on every page.
//   const QByteArray pdf = co_await genererRapportInventairePdf(donnees);  // under donnees.nomFichier() + ".pdf"
#include "framework/async/clock.h"
#include "framework/async/task.h"
#include "shared/documents/rapport_inventaire_donnees.h"

#include <QByteArray>

namespace Kovalu::Shared::Documents {

Async::Task<QByteArray> genererRapportInventairePdf(RapportInventaireDonnees donnees,
                                                    Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
