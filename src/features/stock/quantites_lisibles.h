#pragma once

// Quantities in readable French for every screen and document that shows stock: "2 cartons +
// 1 paquet + 5 pièces" across the sale levels, "3 cartons" at one level.
//   stockLisible(produit.stockActuel, niveauxDeVente(produit, conditionnements), produit.unite);
#include "core/utils/accords.h"
#include "features/stock/niveaux_vente.h"

#include <QString>

#include <optional>
#include <span>

namespace Kovalu::Stock {

// Without levels: the figure alone, or with the unit when there is one. With levels (as
// `niveauxDeVente` gives them) and a positive stock: the largest levels first, each that fits at
// least once, joined by " + "; a stock of 0 or below in the base level's name.
QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite = std::nullopt);

// The agreement of counted words lives in the core, so that documents and tickets write counts
// the same way.
using Core::enMajuscule;
using Core::enMinuscule;
using Core::pluriel;
using Core::quantiteLisible;

} // namespace Kovalu::Stock
