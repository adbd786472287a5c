#pragma once

// The loyalty reward a customer can use on the sale being paid, and how the sale carries it: as a
// global discount that brings the subtotal down to the discounted total minus the reward.
//   const auto recompense = recompenseDisponible(boutique, client, total);  // none, or "CARTE"/"POINTS"
//   const double pourcent = remiseAvecRecompense(sousTotal, total, recompense->montant);
// The counters themselves live on the server; the device only takes a used reward off them.
#include "data/local/local_tier.h"
#include "data/models/boutique_model.h"
#include "data/models/tier_model.h"

#include <QString>

#include <optional>

namespace Kovalu::Tiers {

struct RecompenseFidelite {
    QString type{};                // "CARTE" or "POINTS"
    double montant = 0.0;          // the discount in francs
    QString libelle{};             // shown to the seller
    std::optional<qint64> points{}; // points used; none for a card
    qint64 achats = 0;             // purchases taken off the card; 0 for points

    bool operator==(const RecompenseFidelite &) const = default;
};

// The reward open to a customer ("CLIENT") on a sale of `montant` (above 0), or none.
std::optional<RecompenseFidelite> recompenseDisponible(const std::optional<Models::BoutiqueModel> &boutique,
                                                       const std::optional<Local::LocalTier> &client, double montant);

// The global discount percent that takes `sousTotal` down to `total` − `recompense` (within
// 0..sousTotal); 0 for a subtotal that is not above 0.
double remiseAvecRecompense(double sousTotal, double total, double recompense);

} // namespace Kovalu::Tiers
