#include "features/restaurant/restaurant_sync.h"

namespace Kovalu::Restaurant {

void RestaurantSync::libererEncaissement(const QString &commandeId)
{
    _liberations << commandeId;
}

} // namespace Kovalu::Restaurant
