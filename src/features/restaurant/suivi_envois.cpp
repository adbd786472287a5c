#include "features/restaurant/restaurant.h"

namespace Kovalu::Restaurant {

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
