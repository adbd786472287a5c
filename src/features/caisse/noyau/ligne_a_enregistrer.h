#pragma once

#include "features/caisse/noyau/panier_item.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Caisse {

// One final sale line, as the sale line table stores it.
struct LigneAEnregistrer {
    std::optional<QString> produitId{};
    int quantite = 0;
    double prix = 0.0;  // per line unit, after line discount, bundle price and global discount
    double marge = 0.0; // of the whole line
    std::optional<QString> lotId{};
    std::optional<QString> lotNom{};
    std::optional<QString> numeroSerie{};
    std::optional<QString> conditionnementId{};
    std::optional<QString> conditionnementNom{};
    int facteur = 1;
    std::optional<QString> unite{};

    bool operator==(const LigneAEnregistrer &) const = default;
};

// The lines to store for a cart and its global discount: every unit price a whole number of
// francs, the lines adding up exactly to the amount due (the steps are in lignes_vente.h).
std::vector<LigneAEnregistrer> lignesFinales(std::span<const PanierItem> lignes, double pourcent);

} // namespace Kovalu::Caisse
