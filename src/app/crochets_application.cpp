#include "app/crochets_application.h"

#include "app/app_router.h"
#include "core/network/dio_provider.h"
#include "features/caisse/caisse.h"
#include "features/auth/auth.h"
#include "features/formation/formation.h"

namespace Kovalu::App {

namespace {

QCoro::Task<void> finDeSession(State::ProviderContainer &container)
{
    co_await container.read(Auth::authStateProvider.notifier()).onSessionExpired();
}

QCoro::Task<void> finDeFormation(State::ProviderContainer &container)
{
    const auto formation = container.read(Formation::formationServiceProvider);
    co_await formation->terminer();
}

} // namespace

std::vector<State::Override> crochetsApplication()
{
    std::vector<State::Override> crochets;
    crochets.push_back(Core::sessionExpireeProvider.overrideWithValue(finDeSession));
    crochets.push_back(Auth::avantFinDeSessionProvider.overrideWithValue(finDeFormation));
    crochets.push_back(Caisse::navigationCaisseProvider.overrideWith([](State::Ref &ref) {
        State::ProviderContainer *container = &ref.container();
        return std::function<void(const QString &)>(
            [container](const QString &route) { container->read(appRouterProvider)->go(route); });
    }));
    return crochets;
}

} // namespace Kovalu::App
