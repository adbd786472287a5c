#pragma once

// Resetting the sale in progress: when the signed-in user changes (the application root calls
// `reinitialiserCaisse`) and when the user moves from one shop to another
// (`caisseSuitLaBoutiqueProvider`, listened to by the root for the life of the application).
// Learning the shop for the first time, or losing it, resets nothing.
//   reinitialiserCaisse(container);
#include "framework/state/state.h"

#include <functional>
#include <vector>

namespace Kovalu::Caisse {

// Invalidates every provider of the sale in progress, in the order of `etatVenteEnCours`: each
// takes its starting value again (the exchange credit is read afresh for the owner of the moment).
void reinitialiserCaisse(State::ProviderContainer &container);

// One invalidation per provider of the sale in progress: the cart, the tier, the global discount,
// the customer, the quote, the restaurant order, the exchange credit.
std::vector<std::function<void(State::ProviderContainer &)>> &etatVenteEnCours();

// Alive while listened to: resets the sale in progress when the current shop changes from one
// known shop to another known shop.
extern const State::Provider<bool> caisseSuitLaBoutiqueProvider;

} // namespace Kovalu::Caisse
