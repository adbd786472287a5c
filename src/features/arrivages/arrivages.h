#pragma once

// Goods that arrive: supplier orders, their delivery received into stock, and the keys and local
// echo of the stock operations the server decides.
//   Router::screen<CommandesScreen>(container, {.path = "/stock/commandes"});
//   const QString cle = container.read(clesOperationsProvider)->cle(operationReception(id));
#include "features/arrivages/commande_detail_screen.h"
#include "features/arrivages/commandes.h"
#include "features/arrivages/commandes_screen.h"
#include "features/arrivages/nouvelle_commande_screen.h"
#include "features/arrivages/operations_serveur.h"
