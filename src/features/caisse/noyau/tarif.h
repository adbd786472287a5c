#pragma once

// The tier of the sale in progress. The price rules themselves (`Stock::Tarif`,
// `Stock::prixSelonTarif`) belong to the stock feature, which the product form shares.
//   ligne.prixUnitaire = Stock::prixSelonTarif(niveau.prixArticle(), ref.read(tarifProvider));
#include "features/stock/stock.h"
#include "framework/state/state.h"

namespace Kovalu::Caisse {

extern const State::StateProvider<Stock::Tarif> tarifProvider;

} // namespace Kovalu::Caisse
