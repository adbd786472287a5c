/*
 * Builds the router through creerRouteurApp with the reading container, and shares it by
 * shared_ptr.
 */
#include "core/app/app_router.h"

#include "core/router/app_router.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider{
    [](State::Ref &ref) { return std::shared_ptr<Router::Router>(creerRouteurApp(ref.container())); },
    {.name = QStringLiteral("appRouter")}};

} // namespace Kovalu::Core
