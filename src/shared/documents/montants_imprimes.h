#pragma once

// The amounts a document prints, in whole francs, for its lines and for what leads from them to
// its total (a bundle price, the discount, the loyalty reduction): each figure is the running sum
// rounded up to it less the running sum rounded before it, so that the figures add up to the
// printed total. Three lines of 1 062,50 F print 1 063, 1 062 and 1 063 F for 3 188 F, where each
// rounded alone would print 3 189 F of lines. Every document that lists amounts (receipts,
// invoices, quotes, delivery and return notes, the restaurant's bill) prints them through this.
//   const MontantsImprimes m = montantsImprimes(montantsDesLignes, {-remise, -fidelite}, total);
//   m.lignes[i]; m.totalLignes; m.ajustements[0]; m.total;
#include <optional>
#include <span>
#include <vector>

namespace Kovalu::Shared::Documents {

struct MontantsImprimes {
    std::vector<double> lignes{};      // one per line, in order
    double totalLignes = 0.0;          // their sum
    std::vector<double> ajustements{}; // one per adjustment, in order, after the lines
    double total = 0.0;                // totalLignes plus the adjustments

    bool operator==(const MontantsImprimes &) const = default;
};

// With a `total`, the printed total is that total rounded. When the figures lead to it within a
// franc, what rounding leaves between them (a sub-franc discount the lines do not show) goes to
// the first adjustment, else to the last line, so that they add up to it.
MontantsImprimes montantsImprimes(std::span<const double> lignes, std::span<const double> ajustements = {},
                                  std::optional<double> total = std::nullopt);

} // namespace Kovalu::Shared::Documents
