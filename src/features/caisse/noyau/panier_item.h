#pragma once

#include <QString>

#include <cstddef>
#include <optional>

namespace Kovalu::Caisse {

// One line of the cart: a product (or a free amount) at a level, a quantity of line units, a unit
// price before the line discount, and when grouped the bundle it belongs to. Immutable: every cart
// command makes new lines (`auto plus = ligne; plus.quantite += 1;`). Lives only in memory.
// The lines of one bundle share `lotId`, `lotNom` and `lotPrixTotal`; a serial line is one unit.
struct PanierItem {
    std::optional<QString> produitId{}; // absent on a free line
    QString nom{};
    double prixUnitaire = 0.0;          // one line unit, before the line discount
    double prixAchat = 0.0;             // purchase cost of one line unit
    int quantite = 1;
    double remise = 0.0;                // line discount in percent, 0 to 100
    std::optional<QString> lotId{};
    std::optional<QString> lotNom{};
    std::optional<double> lotPrixTotal{}; // the whole bundle's price
    std::optional<QString> numeroSerie{};
    std::optional<QString> conditionnementId{}; // absent for the base unit
    std::optional<QString> conditionnementNom{};
    int facteur = 1;                    // base units in one line unit
    std::optional<QString> unite{};     // the product's base unit
    // The level's prices per tier, kept to reprice the line when the tier changes; absent on
    // lines that did not come from the catalogue.
    std::optional<double> prixNormal{};
    std::optional<double> prixGrossiste{};
    std::optional<double> prixRevendeur{};

    bool estSerialise() const { return numeroSerie && !numeroSerie->isEmpty(); }
    bool dansUnLot() const { return lotId.has_value(); }
    // The margin of one line unit after the line discount.
    double margeUnitaire() const { return prixUnitaire * (1 - remise / 100) - prixAchat; }

    // "PanierItem(produitId: …, nom: …, …, prixRevendeur: …)", every field by name, absent as null.
    QString toString() const;

    bool operator==(const PanierItem &) const = default;
};

size_t qHash(const PanierItem &ligne, size_t seed = 0);

} // namespace Kovalu::Caisse
