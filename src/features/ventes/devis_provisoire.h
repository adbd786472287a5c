#pragma once

// Quotes made from the checkout come with the quotes feature. Until then the creation sheet is a
// placeholder that says so and never gives a quote back, so the payment dialog stays as it was.
//   const std::optional<Remote::Devis> devis = co_await ouvrirCreationDevis(this, container);
#include "data/remote/devis_api.h"
#include "framework/state/state.h"
#include "shared/documents/facture_donnees.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

namespace Kovalu::Ventes {

// Placeholder: a sheet "Devis" explaining that quotes are not made here yet; always none.
QCoro::Task<std::optional<Remote::Devis>> ouvrirCreationDevis(QWidget *contexte, State::ProviderContainer &container);

// The printable data of a quote under the given shop header: its lines at factor 1, its total as
// subtotal and total, no payment mode and no discount, loyalty, credit or deposit; the validity
// date makes it a quote ("Devis", "DV-" numbers).
Shared::Documents::FactureDonnees donneesDevis(const Remote::Devis &devis, Shared::Documents::EnteteBoutique boutique);

} // namespace Kovalu::Ventes
