#pragma once

// The dishes marked sold out in the current shop, and marking one. A mark is written locally,
// unsynchronised, and a restaurant synchronisation is asked for to send it.
//   const auto epuises = ref.watch(epuisesProvider);            // AsyncValue<QSet<QString>>
//   co_await container.read(actionsRestaurantProvider)->epuise(produit.id, true);
#include "framework/state/state.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <memory>

namespace Kovalu::Restaurant {

// Product ids; empty without a current shop.
extern const State::StreamProvider<QSet<QString>> epuisesProvider;

class ActionsRestaurant {
public:
    explicit ActionsRestaurant(State::ProviderContainer &container) : _container(container) {}
    // Sold out (`epuise` true) or available again; does nothing without a current shop.
    QCoro::Task<void> epuise(QString produitId, bool epuise);

private:
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider;

} // namespace Kovalu::Restaurant
