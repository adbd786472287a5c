#pragma once

// The invoice and quote document sheets (view, print, share), opened from the receipt dialog, the
// payment dialog and the sales history. The documents themselves are not built yet: each sheet is
// a clearly titled stand-in that names the document and says where it will be.
//   co_await montrerFacture(this, vente.facture(numero));
//   co_await montrerDevis(this, Ventes::donneesDevis(devis, entete));
#include "framework/async/task.h"
#include "shared/documents/facture_donnees.h"

class QWidget;

namespace Kovalu::Shared::Documents {

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees);
Async::Task<void> montrerDevis(QWidget *contexte, FactureDonnees donnees);

} // namespace Kovalu::Shared::Documents
