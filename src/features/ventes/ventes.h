#pragma once

// What other features use of sales history and quotes: what the checkout asks of the quotes (the
// creation sheet and a quote's printable data), handed to it at start; and, for the application's
// route table, the sales history and the quotes screens.
//   crochets.push_back(Caisse::crochetsDevisProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()));
#include "framework/router/route.h"
#include "framework/state/state.h"

class QWidget;

namespace Kovalu::Caisse {
struct CrochetsDevis;
} // namespace Kovalu::Caisse

namespace Kovalu::Ventes {

// What the checkout asks of the quotes: the creation sheet over the cart and a quote's printable
// data. The application hands it to the checkout at start.
Caisse::CrochetsDevis crochetsDeLaCaisse();

// The pages of the route table: the sales history (a tab), the quotes list (a tab) and a quote's
// detail (":id" in the route, or the quote as the extra).
QWidget *ecranHistorique(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranDevisListe(State::ProviderContainer &container, const Router::RouteState &etat);
QWidget *ecranDevisDetail(State::ProviderContainer &container, const Router::RouteState &etat);

} // namespace Kovalu::Ventes
