#pragma once

// What the application root needs of the checkout: emptying the sale in progress when the signed-in
// user or the shop changes. The cart and the rest of the sale arrive with the checkout itself;
// each provider of the sale in progress registers in `etatVenteEnCours`.
//   reinitialiserCaisse(container);
#include "framework/state/state.h"

#include <functional>
#include <vector>

namespace Kovalu::Caisse {

// Invalidates every provider of the sale in progress, so that the checkout starts empty.
void reinitialiserCaisse(State::ProviderContainer &container);

// The invalidations that `reinitialiserCaisse` runs, one per provider of the sale in progress.
std::vector<std::function<void(State::ProviderContainer &)>> &etatVenteEnCours();

// Alive while listened to: resets the sale in progress when the current shop changes from one
// known shop to another known shop.
extern const State::Provider<bool> caisseSuitLaBoutiqueProvider;

} // namespace Kovalu::Caisse
