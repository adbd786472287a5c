#pragma once

// Amounts in French words, as invoices and payment receipts repeat their total, in the traditional
// spelling: "vingt et un", "quatre-vingts" and "deux cents" plural only at the end of a number,
// "mille" invariable, "millions" and "milliards" plural, "de" after an exact number of millions.
//   "Soit " + montantEnLettresFrancs(12500) + "."   // "Soit douze mille cinq cents francs CFA."
#include <QString>

#include <cstdint>

namespace Kovalu::Shared::Impression {

// The words of a whole number: 0 is "zéro", −1500 "moins mille cinq cents".
QString montantEnLettres(std::int64_t nombre);
// The amount rounded to the franc (a half away from zero) with its currency: "un franc CFA",
// "deux millions cinq cent mille francs CFA", "un million de francs CFA".
QString montantEnLettresFrancs(double montant);
// The same with its first letter in upper case, to open a sentence.
QString montantEnLettresFcfa(double montant);

} // namespace Kovalu::Shared::Impression
