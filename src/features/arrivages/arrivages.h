#pragma once

// Goods that arrive and leave: supplier orders, their delivery received into stock, transfers
// between the business's shops with their slips, and the keys and local echo of the stock
// operations the server decides.
//   Router::screen<CommandesScreen>(container, {.path = "/stock/commandes"});
//   Router::screen<TransfertsScreen>(container, {.path = "/stock/transferts"});
//   const QString cle = container.read(clesOperationsProvider)->cle(operationReception(id));
#include "features/arrivages/commande_detail_screen.h"
#include "features/arrivages/commandes.h"
#include "features/arrivages/commandes_screen.h"
#include "features/arrivages/nouveau_transfert_screen.h"
#include "features/arrivages/nouvelle_commande_screen.h"
#include "features/arrivages/operations_serveur.h"
#include "features/arrivages/transfert_bon_screen.h"
#include "features/arrivages/transferts.h"
#include "features/arrivages/transferts_screen.h"
