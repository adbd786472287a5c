#pragma once

// Quantities in readable French for every screen and document that shows stock: "2 cartons +
// 1 paquet + 5 pièces" across the sale levels, "3 cartons" at one level.
//   stockLisible(produit.stockActuel, niveauxDeVente(produit, conditionnements), produit.unite);
#include "features/stock/niveaux_vente.h"

#include <QString>

#include <optional>
#include <span>

namespace Kovalu::Stock {

// Without levels: the figure alone, or with the unit when there is one. With levels (as
// `niveauxDeVente` gives them) and a positive stock: the largest levels first, each that fits at
// least once, joined by " + "; a stock of 0 or below in the base level's name.
QString stockLisible(qint64 stock, std::span<const NiveauVente> niveaux, const std::optional<QString> &unite = std::nullopt);

// "3 cartons", "1 carton": the figure, a space, the label in lower case and agreed with it.
QString quantiteLisible(qint64 quantite, const QString &libelle);

// The label agreed with a count of 2 or more (in either sign): its first word takes an "s", or an
// "x" after "au", unless it already ends in s, x or z or is a unit of measure (kg, l, m², …).
// The rest of the label after the first space stays as it is; blanks around it are dropped.
QString pluriel(const QString &libelle, qint64 nombre);

// Trimmed, first letter in lower case, unless the second letter is a capital (an abbreviation).
QString enMinuscule(const QString &texte);
// Trimmed, first letter in upper case.
QString enMajuscule(const QString &texte);

} // namespace Kovalu::Stock
