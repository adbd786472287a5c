#include "core/app/app_router.h"

#include "features/auth/auth_state.h"
#include "features/auth/bienvenue_screen.h"
#include "features/caisse/caisse_screen.h"

namespace Kovalu::Core {

namespace {

QString chemin(const char *route)
{
    return QString::fromLatin1(route);
}

} // namespace

const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider{
    [](State::Ref &ref) {
        auto &container = ref.container();
        auto redirect = [&container](const Router::RouteState &state) -> std::optional<QString> {
            const auto auth = container.read(Auth::authStateProvider);
            if (auth.isLoading() && !auth.hasValue())
                return std::nullopt;
            const bool connecte = auth.hasValue() && auth.valueOrNull()->has_value();
            const bool surPublic = state.location == chemin(kRouteBienvenue);
            if (!connecte && !surPublic)
                return chemin(kRouteBienvenue);
            if (connecte && (surPublic || state.location == QStringLiteral("/")))
                return chemin(kRouteCaisse);
            return std::nullopt;
        };
        auto router = std::make_shared<Router::Router>(Router::RouterConfig{
            // "/" only stands while the session is being restored; the guard leaves it at once.
            .routes = {Router::Route{.path = QStringLiteral("/"),
                                     .builder = [](const Router::RouteState &) { return new QWidget; }},
                       Router::Route{.path = chemin(kRouteBienvenue),
                                     .builder = [](const Router::RouteState &) { return new Auth::BienvenueScreen; }},
                       Router::Route{.path = chemin(kRouteCaisse),
                                     .builder = [](const Router::RouteState &) { return new Caisse::CaisseScreen; }}},
            .initialLocation = QStringLiteral("/"),
            .redirect = std::move(redirect),
        });
        router->refreshOn(container, Auth::authStateProvider);
        return router;
    },
    {.name = QStringLiteral("appRouter")}};

} // namespace Kovalu::Core
