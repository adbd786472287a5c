#pragma once

// What the menu picker of a table order shows: the dishes in the chosen category matching the
// search, those marked sold out last, how many units of each wait for the kitchen, and what a tap
// on a dish that cannot be sold tells the waiter.
//   const auto plats = platsAffiches(produits, epuises, categorieId, recherche);
//   const auto attente = quantitesAEnvoyer(commande);   // by product, and attente.total
#include "data/local/local_category.h"
#include "data/local/local_produit.h"
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Restaurant {

// When a line is served: at once, or with its course.
QString libelleMoment(qint64 moment);

// In the category (its own products only) and matching the search whatever its accents and case;
// sold-out dishes after the others, each part by name as written.
std::vector<Local::LocalProduit> platsAffiches(const Local::ListeProduits &produits,
                                               const QSet<QString> &epuises,
                                               const std::optional<QString> &categorieId, const QString &recherche);

struct QuantitesAEnvoyer {
    QHash<QString, qint64> parProduit{};
    qint64 total = 0;
};
// Units of the lines still waiting to be sent, by product.
QuantitesAEnvoyer quantitesAEnvoyer(const CommandeAvecLignes &commande);

// Sold out, or its followed stock is used up.
bool indisponible(const Local::LocalProduit &produit, const QSet<QString> &epuises);
// What a tap on an unavailable dish says; none when it can be added.
std::optional<QString> refusIndisponible(const Local::LocalProduit &produit, const QSet<QString> &epuises);

// "Terminé · 3 articles à envoyer", or "Fermer" when nothing waits.
QString libelleTermine(qint64 aEnvoyer);

} // namespace Kovalu::Restaurant
