#pragma once

// What resetting the sale in progress (`reinitialiserCaisse`, caisse.h) runs: one invalidation per
// provider of the sale, in order. Tests add their own to see when a reset happens.
//   etatVenteEnCours().push_back([&](State::ProviderContainer &) { ++resets; });
#include "framework/state/state.h"

#include <functional>
#include <vector>

namespace Kovalu::Caisse {

// One invalidation per provider of the sale in progress: the cart, the tier, the global discount,
// the customer, the quote, the restaurant order, the exchange credit.
std::vector<std::function<void(State::ProviderContainer &)>> &etatVenteEnCours();

} // namespace Kovalu::Caisse
