#pragma once

// The invoice document sheet (view, print, share), opened from the receipt dialog and the sales
// history. The invoice document itself is not built yet: the sheet is a clearly titled stand-in
// that names the invoice and says where it will be.
//   co_await montrerFacture(this, vente.facture(numero));
#include "framework/async/task.h"
#include "shared/documents/facture_donnees.h"

class QWidget;

namespace Kovalu::Shared::Documents {

Async::Task<void> montrerFacture(QWidget *contexte, FactureDonnees donnees);

} // namespace Kovalu::Shared::Documents
