#pragma once

// What the quick sale's product area shows, apart from its widgets: the grid's columns for a
// width, whether a product can be sold now, the shelves worth a chip, and the products of a shelf
// and a search, available ones first.
//   const auto produits = produitsAffiches(stock, rayonApplique(choisi, rayons), recherche, contexte);
#include "data/local/local_produit.h"
#include "shared/categories.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Caisse {

// Desktop: (width − 32 + 12) / 164 held within 3..14; narrow: width / 128 held within 3..8.
int colonnesGrille(int largeur, bool bureau);

// A restaurant does not sell what it marked sold out; otherwise a product without stock tracking,
// with stock left, or sold by serial number (each unit has its own count) can be sold.
bool disponible(const Local::LocalProduit &produit, bool restaurant, const QSet<QString> &epuises);

// The shelves holding at least one product, directly or in a sub-shelf, in the shelves' order.
QList<Shared::Categorie> rayonsAffiches(const Local::ListeProduits &produits,
                                        const QList<Shared::Categorie> &categories);
// The chosen shelf while it is still shown; none (every product) otherwise.
std::optional<QString> rayonApplique(const std::optional<QString> &choisi, const QList<Shared::Categorie> &rayons);

struct ContexteCatalogue {
    bool restaurant = false;
    QSet<QString> epuises{};
    QList<Shared::Categorie> categories{};
};

// The products of the shelf (and its sub-shelves) whose lower-case name or barcode holds the
// trimmed search in lower case; the available ones first, then by name.
std::vector<Local::LocalProduit> produitsAffiches(const Local::ListeProduits &produits,
                                                  const std::optional<QString> &rayon, const QString &recherche,
                                                  const ContexteCatalogue &contexte);

} // namespace Kovalu::Caisse
