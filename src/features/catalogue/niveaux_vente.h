#pragma once

// A product's sale levels: its base unit, then each packaging that holds more than one base unit,
// by increasing factor. The checkout sells at a level, stock dialogs and orders count in one, and
// a packaging barcode finds its level. Pure functions over the local rows: no storage, no state.
//   const auto niveaux = niveauxDeVente(produit, conditionnements.value(produit.id));
//   if (auto trouve = emballageDuCode(code, produits, conditionnements)) panier.addProduit(trouve->produit, trouve->niveau);
// A product is sold by retail only when it has a base unit and at least one packaging row.
#include "features/catalogue/catalogue.h"

#include <span>

namespace Kovalu::Catalogue {

// A unit (even a blank one) and at least one packaging.
bool vendAuDetail(const Local::LocalProduit &produit, std::span<const Local::LocalConditionnement> conditionnements);

} // namespace Kovalu::Catalogue
