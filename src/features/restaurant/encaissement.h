#pragma once

// How a restaurant order becomes a sale of the till: its lines as cart articles, and the cash that
// paid them.
#include "features/restaurant/commande.h"
#include "features/restaurant/restaurant.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace Kovalu::Local {
class AppDatabase;
} // namespace Kovalu::Local

namespace Kovalu::Restaurant {

// The order's lines not cancelled, as cart lines: options in brackets after the name, offered
// ones marked " (offert)" at price and cost 0, the cost from the product when it still exists.
QCoro::Task<QList<ArticleCaisse>> articlesPourCaisse(std::shared_ptr<Local::AppDatabase> base,
                                                     CommandeAvecLignes commande);
// The cash that paid the items: the payments, oldest first, fill the total and what goes beyond
// it (the tip, an overpayment) never counts.
double especesPourLesArticles(const CommandeAvecLignes &commande);

} // namespace Kovalu::Restaurant
