#pragma once

// The money of a cart: its subtotal, the amount due after the global discount in whole francs,
// and the steps of the sale lines to store (`lignesFinales`, ligne_a_enregistrer.h), every unit
// price a whole number of francs and the lines adding up exactly to the amount due. Bundle prices
// and the discounted total are spread over the units by the largest-remainder method. Pure
// functions of their arguments.
//   const double du = totalPanier(panier, remise);
//   for (const LigneAEnregistrer &ligne : lignesFinales(panier, remise)) … store it …
// The work grows with the number of units (each is weighed on its own), not cached.
#include "core/utils/arrondi.h"
#include "features/caisse/noyau/ligne_a_enregistrer.h"
#include "features/caisse/noyau/panier_item.h"
#include "features/catalogue/catalogue.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Caisse {

using Catalogue::totalApresRemise;

// One line of a resolved bundle; `prix` is a whole number of francs.
struct LigneResolue {
    std::optional<QString> produitId{};
    std::optional<QString> conditionnementId{};
    std::optional<QString> conditionnementNom{};
    int facteur = 1;
    std::optional<QString> unite{};
    int quantite = 0;
    double prix = 0.0;
    double prixAchat = 0.0;
    std::optional<QString> numeroSerie{};

    bool operator==(const LigneResolue &) const = default;
};

struct LigneRemisable {
    int quantite = 0;
    double prix = 0.0;
    double cout = 0.0;
};

struct PartRemisee {
    int index = 0; // the LigneRemisable it comes from
    int quantite = 0;
    double prix = 0.0;
    double cout = 0.0;

    bool operator==(const PartRemisee &) const = default;
};

// Lines outside bundles at their discounted price, plus each bundle's price once; not rounded.
double sousTotalPanier(std::span<const PanierItem> lignes);
// The articles a cart holds: the sum of its lines' quantities, not the number of lines.
qint64 nombreArticles(std::span<const PanierItem> lignes);
// The amount due for a cart: the subtotal after the global discount, in whole francs.
double totalPanier(std::span<const PanierItem> lignes, double remisePourcent);
// A percent or an amount as typed: white space dropped (narrow no-break spaces too), "," read as
// the decimal point; nothing for an empty or unreadable text.
std::optional<double> lireNombre(const QString &texte);

// Shares of `total` in proportion to `poids`, adding up to it; the units left over go to the
// largest remainders, the lower position first on a tie. All weights 0 count as equal weights.
std::vector<qint64> repartirHamilton(std::span<const qint64> poids, qint64 total);

// A bundle's lines at the bundle's price: each unit weighs its rounded list price (the line
// discount does not count), units of the same level and share are merged, serial units never.
std::vector<LigneResolue> resoudreLignesLot(std::span<const PanierItem> lignes, double prixLot);

// The sale lines before the global discount: plain lines first in cart order, then each bundle
// in the order it first appears.
std::vector<LigneAEnregistrer> construireLignesVente(std::span<const PanierItem> lignes);

// Spreads the discounted total over the units. Without a discount and with whole prices the lines
// pass through; otherwise every unit gets a whole price and a line may split at two neighbouring
// prices.
std::vector<PartRemisee> appliquerRemiseGlobale(std::span<const LigneRemisable> lignes, double pourcent);

} // namespace Kovalu::Caisse
