#pragma once

// What other features use of the restaurant service: the table order being cashed in at the
// checkout and the service that holds the orders' cash-in reservations.
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
#include "features/restaurant/restaurant_sync.h"
