#pragma once

// What the demo server holds at start: the owner and the cashier of one shop, and that shop's
// catalogue of a dozen products (one with a barcode, one sold by the carton too, one telephone
// sold by serial number with its units); and a restaurant with its owner, its floor plan, its menu
// and one option group. No cash session: the first till opened makes one.
#include "support/contract_server.h"
#include "support/contract_server_restaurant.h"

namespace Kovalu::Demo {

void peupler(Testing::ContractServer &serveur, Testing::ServeurRestaurant &restaurant);

// The lines the server prints at start: what it is for, where it keeps what it is sent (nowhere
// when `fichier` is empty) and how many requests it took back from there, and the accounts to
// sign in with.
QStringList presentation(const QUrl &adresse, const QString &fichier = {}, int rejouees = 0);

} // namespace Kovalu::Demo
