#pragma once

// The catalogue as the till's grid shows it: the variants of one model gathered into one entry,
// every other product an entry of its own, in the order the products come.
//   for (const EntreeCatalogue &e : regrouperCatalogue(produitsFiltres)) … e.nom() … e.prixMin() …
#include "features/catalogue/catalogue.h"

#include <span>
#include <vector>

namespace Kovalu::Catalogue {

// Products that share a `modeleId` with another of the list form one entry, placed where the
// first of them stands.
std::vector<EntreeCatalogue> regrouperCatalogue(std::span<const Local::LocalProduit> produits);

} // namespace Kovalu::Catalogue
