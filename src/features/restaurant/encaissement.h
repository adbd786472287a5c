#pragma once

// How a restaurant order becomes a sale of the till: its lines as cart articles, and the cash that
// paid them.
#include "features/restaurant/commande.h"
#include "features/restaurant/restaurant.h"

#include <QCoroTask>
#include <QList>

#include <exception>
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
// What the cash-in returns when the till failed to record the order's sale: "Ouvrez la caisse (Ma
// caisse) pour terminer l’encaissement." for a closed till, else "La vente n’a pas pu être
// enregistrée : " and the error's text.
QString messageEchecEncaissement(std::exception_ptr erreur);

} // namespace Kovalu::Restaurant
