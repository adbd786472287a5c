/*
 * Follows the current shop's sold-out product ids in the local database, and changes one product's
 * mark there before asking for a synchronisation.
 */
#include "features/restaurant/restaurant.h"

#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations.h"
#include "features/auth/auth.h"
#include "framework/state/await_value.h"

namespace Kovalu::Restaurant {

const State::StreamProvider<QSet<QString>> epuisesProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<QSet<QString>>(ref, [&](const QString &boutique) {
            // The shop id is copied into the reader, which the stream runs again on changes to the
            // table, after this function has returned.
            return base->suivre<QSet<QString>>({QStringLiteral("local_epuises")}, [boutique](Local::Requetes &r) {
                return Local::OperationsRestaurant::getProduitsEpuises(r, boutique);
            });
        });
    },
    {.name = QStringLiteral("epuises")}};

QCoro::Task<void> ActionsRestaurant::epuise(QString produitId, bool epuise)
{
    auto &container = _container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto marque = container.read(Local::appDatabaseProvider)->marquerEpuise(*boutique, produitId, epuise);
    co_await std::move(marque);
    // Asked for only once the write has been awaited, so the pass can find the new mark and a
    // failed write asks for nothing.
    container.read(restaurantSyncProvider)->bientot();
}

const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider{
    [](State::Ref &ref) { return std::make_shared<ActionsRestaurant>(ref.container()); },
    {.name = QStringLiteral("actionsRestaurant")}};

} // namespace Kovalu::Restaurant
