#pragma once

// The one rounding of the application: money to the franc, balances to two decimals, percents to
// one. A half goes away from zero (2.5 → 3, −2.5 → −3), judged on the number as it is written:
// 1.005 rounds to 1.01 although its nearest double lies a hair below.
//   const double total = Core::arrondir(sousTotal * 0.9);   // whole francs
//   const double solde = Core::arrondir(solde + montant, 2);
#include <cstdint>

namespace Kovalu::Core {

// `decimales` from 0 to 15; a value that is not finite is returned as it is, and −0 comes out as 0.
double arrondir(double valeur, int decimales = 0);

// The whole number nearest to `valeur`, halves away from zero, clamped to the range of int64.
std::int64_t arrondiEntier(double valeur);

} // namespace Kovalu::Core
