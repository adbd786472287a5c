#pragma once

// The application's router, built once per container from the full route table and its guards
// (core/router/app_router.h), with the shell around the signed-in pages.
//   auto router = container.read(appRouterProvider);
#include "framework/router/router.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Core {

inline constexpr auto kRouteBienvenue = "/bienvenue";
inline constexpr auto kRouteAccueil = "/dashboard";

extern const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider;

} // namespace Kovalu::Core
