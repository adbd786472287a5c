#pragma once

// What other features use of the restaurant service: the table order being cashed in at the
// checkout, the service that holds the orders' cash-in reservations, and the record of the order
// changes already sent, which signing out forgets; the quick sale and the switch to the full till;
// the dishes sold out and marking one.
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
//   Restaurant::suiviEnvois().vider();
#include "features/restaurant/epuises.h"
#include "features/restaurant/restaurant_sync.h"
#include "features/restaurant/suivi_envois.h"
#include "features/restaurant/vente_rapide_screen.h"
