#pragma once

// The application's router: the public welcome page for signed-out users, the checkout for
// signed-in ones, guards following the authentication state. The full route table and its
// shell arrive with the navigation work; this holds the entry points start-up needs.
//   auto router = container.read(appRouterProvider);
#include "framework/router/router.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Core {

inline constexpr auto kRouteBienvenue = "/bienvenue";
inline constexpr auto kRouteCaisse = "/caisse";

extern const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider;

} // namespace Kovalu::Core
