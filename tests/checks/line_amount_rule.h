#pragma once

// Finds the lines of a document whose amounts are rounded each on its own, which prints three
// lines of 1 062,50 F as 1 063 F each under a total of 3 188 F: a document's lines go through
// Shared::Documents::montantsImprimes (src/shared/documents/montants_imprimes.h), one running sum.
// It reads tokens and looks, inside the body of a `for` loop, at the calls of an amount formatter
// (Shared::AmountText's texts, montantTicket, montantPdf, and the file's wrappers of them) whose
// argument is a line's own amount:
//   - a price times a quantity: `montantPdf(l.prixUnitaire * l.quantite)`;
//   - the `montant` of the loop's variable when the loop walks lines: `for (const auto &l :
//     lignesDuTicket(v.lignes)) … compact(l.montant)`.
// A single figure outside a loop (a button's amount, a card's struck price) is left alone.
//   for (const auto &f : Checks::lineAmountsRoundedAlone(text, formatters)) report(f.line, f.text);
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct LineAmountRoundedAlone {
    int line;         // 1-based
    std::string text; // that line, trimmed
};

std::vector<LineAmountRoundedAlone> lineAmountsRoundedAlone(std::string_view source,
                                                            const std::set<std::string> &formatters);

} // namespace Kovalu::Checks
