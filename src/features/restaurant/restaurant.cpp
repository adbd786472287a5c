#include "features/restaurant/restaurant.h"

namespace Kovalu::Restaurant {

const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider{
    [](State::Ref &) { return std::make_shared<RestaurantSync>(); }, {.name = QStringLiteral("restaurantSync")}};

const State::StateProvider<bool> caisseCompleteProvider{[](State::Ref &) { return false; },
                                                       {.name = QStringLiteral("caisseComplete")}};

} // namespace Kovalu::Restaurant
