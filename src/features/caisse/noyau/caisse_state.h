#pragma once

// Resetting the sale in progress, and what a reset runs: one invalidation per provider of the
// sale, in order. Tests add their own to see when a reset happens.
//   etatVenteEnCours().push_back([&](State::ProviderContainer &) { ++resets; });
#include "framework/state/state.h"

#include <functional>
#include <vector>

namespace Kovalu::Caisse {

// One invalidation per provider of the sale in progress: the cart, the tier, the global discount,
// the customer, the quote, the restaurant order, the exchange credit.
std::vector<std::function<void(State::ProviderContainer &)>> &etatVenteEnCours();

// Resetting the sale in progress: invalidates every provider of it, each taking its starting value
// again (the exchange credit is read afresh for the owner of the moment). The application root
// calls it when the signed-in user changes.
void reinitialiserCaisse(State::ProviderContainer &container);

// Alive while listened to (the application root listens for its whole life): resets the sale in
// progress when the current shop changes from one known shop to another known shop. Learning the
// shop for the first time, or losing it, resets nothing.
extern const State::Provider<bool> caisseSuitLaBoutiqueProvider;

} // namespace Kovalu::Caisse
