#include "app/crochets_application.h"

#include "core/network/dio_provider.h"
#include "features/auth/auth.h"
#include "features/dashboard/dashboard.h"
#include "features/formation/formation.h"
#include "features/restaurant/restaurant.h"
#include "features/sync/sync.h"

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

QCoro::Task<void> envoyerEnAttente(State::ProviderContainer &container)
{
    auto envoi = container.read(Sync::syncServiceProvider)->pushPending();
    co_await std::move(envoi);
}

} // namespace

std::vector<State::Override> crochetsApplication()
{
    std::vector<State::Override> crochets;
    crochets.push_back(Core::sessionExpireeProvider.overrideWithValue(finDeSession));
    crochets.push_back(Auth::avantFinDeSessionProvider.overrideWithValue(finDeFormation));
    crochets.push_back(Auth::crochetsFinDeSessionProvider.overrideWithValue(Auth::CrochetsFinDeSession{
        .envoyerEnAttente = envoyerEnAttente,
        .effacerCacheTableauDeBord = Dashboard::effacerCacheTableauDeBord,
        .oublierEnvoisRestaurant = [] { Restaurant::suiviEnvois().vider(); },
    }));
    return crochets;
}

} // namespace Kovalu::App
