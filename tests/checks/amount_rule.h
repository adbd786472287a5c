#pragma once

// Finds amounts built by hand rather than by Shared::AmountText (src/shared/amount_text.h), which
// rounds to the franc, groups the digits and judges the sign on the rounded amount, so that −0.4
// reads "0 F" and never "-0 F". It reads tokens and recognises four forms:
//   - a minus sign glued in front of a formatted amount: `"-" + compact(remise)`,
//     `QString(QChar(0x2212)) + AmountText::format(x)`, `(x > 0 ? u"+"_s : kMoins) + montantPdf(x)`,
//     `u"Retours : − "_s + format(r)`; the sign is a literal ending in "-" or "−" (U+2212), wrapped
//     or not, a constant of the file bound to one, or either branch of a bracketed conditional;
//   - digits grouped by hand: a loop stepping by three (`i -= 3`, `% 3 == 0`);
//   - a currency suffix glued after anything, a formatted amount included: `QString::number(p) + " F"`,
//     `AmountText::format(du, false, false) + " F"`, or a template that holds it: `u"%1 F"_s.arg(…)`;
//   - `QString::number` of a value whose name says money (montant, prix, solde, monnaie, acompte,
//     dette) glued to words: `u"Avant : "_s + QString::number(prix)`. A bare number for a field to
//     edit, or a key, is no text for people and is left alone.
// A formatted amount is a call of AmountText's texts, or of a function or lambda whose whole body
// returns one (`QString compact(double m) { return AmountText::format(m, true); }`): gather those
// names over the sources with amountFormatters first.
//   for (const auto &f : Checks::handBuiltAmounts(text, formatters)) report(f.line, f.why, f.text);
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct HandBuiltAmount {
    int line;
    std::string why;  // which of the forms above
    std::string text; // that line, trimmed
};

// The functions and lambdas of `source` whose body is one return of a formatted amount.
std::set<std::string> amountFormatters(std::string_view source, const std::set<std::string> &known = {});
// The formatters of all the sources, wrappers of wrappers included: gathered until no name comes.
template <typename Textes> std::set<std::string> allAmountFormatters(const Textes &textes)
{
    std::set<std::string> formatters;
    for (size_t avant = SIZE_MAX; avant != formatters.size();) {
        avant = formatters.size();
        for (const auto &[chemin, texte] : textes)
            for (const auto &nom : amountFormatters(texte, formatters))
                formatters.insert(nom);
    }
    return formatters;
}

std::vector<HandBuiltAmount> handBuiltAmounts(std::string_view source, const std::set<std::string> &formatters);

} // namespace Kovalu::Checks
