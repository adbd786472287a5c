#pragma once

// The tier of the sale in progress. The price rules themselves (`Catalogue::Tarif`,
// `Catalogue::prixSelonTarif`) belong to the stock feature, which the product form shares.
//   ligne.prixUnitaire = Catalogue::prixSelonTarif(niveau.prixArticle(), ref.read(tarifProvider));
#include "features/catalogue/catalogue.h"
#include "framework/state/state.h"

namespace Kovalu::Caisse {

extern const State::StateProvider<Catalogue::Tarif> tarifProvider;

} // namespace Kovalu::Caisse
