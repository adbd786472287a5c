#include "features/restaurant/restaurant.h"

namespace Kovalu::Restaurant {

void RestaurantSync::libererEncaissement(const QString &commandeId)
{
    // An order cashed in has no reservation left to give up.
    if (_termines.contains(commandeId))
        return;
    _liberations << commandeId;
}

void RestaurantSync::encaissementTermine(const QString &commandeId)
{
    _termines << commandeId;
}

} // namespace Kovalu::Restaurant
