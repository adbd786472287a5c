#include "features/restaurant/restaurant_sync.h"

namespace Kovalu::Restaurant {

void RestaurantSync::libererEncaissement(const QString &commandeId)
{
    _liberations << commandeId;
}

} // namespace Kovalu::Restaurant

namespace Kovalu::Restaurant {

void SuiviEnvois::noterChangement(const QString &commandeId, const QString &champ)
{
    _changes[commandeId].insert(champ);
}

std::optional<QSet<QString>> SuiviEnvois::champsChanges(const QString &commandeId) const
{
    const auto trouve = _changes.constFind(commandeId);
    if (trouve == _changes.constEnd())
        return std::nullopt;
    return *trouve;
}

SuiviEnvois &suiviEnvois()
{
    static SuiviEnvois suivi;
    return suivi;
}

} // namespace Kovalu::Restaurant
