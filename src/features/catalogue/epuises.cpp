/*
 * Follows the current shop's sold-out products as a set, and marks or unmarks one product for that
 * shop. Both sides go through the same local database: the provider by a followed query on the
 * local_epuises table, marquerEpuise by a write.
 */
#include "features/catalogue/catalogue.h"

#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations.h"
#include "features/auth/auth.h"

namespace Kovalu::Catalogue {

const State::StreamProvider<QSet<QString>> epuisesProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return Auth::fluxDeLaBoutique<QSet<QString>>(ref, [&](const QString &boutique) {
            return base->suivre<QSet<QString>>({QStringLiteral("local_epuises")}, [boutique](Local::Requetes &r) {
                return Local::OperationsRestaurant::getProduitsEpuises(r, boutique);
            });
        });
    },
    {.name = QStringLiteral("epuises")}};

// False means there is no current shop and nothing was written; true comes only after the database
// write has completed.
QCoro::Task<bool> marquerEpuise(State::ProviderContainer &container, QString produitId, bool epuise)
{
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return false;
    auto marque = container.read(Local::appDatabaseProvider)->marquerEpuise(*boutique, produitId, epuise);
    co_await std::move(marque);
    co_return true;
}

} // namespace Kovalu::Catalogue
