#pragma once

// The order of a table column's sort values, by which the desktop table sorts its rows within
// their groups (absent values last in both directions, equal ones in the screen's order).
//   const QVariant a = preparerValeurTri(valeur);   // once per cell
//   if (comparerValeursPreparees(a, b) < 0) …
#include <QVariant>

namespace Kovalu::Shared::Desktop {

// A sort value made ready for many comparisons: texts are folded once.
QVariant preparerValeurTri(const QVariant &valeur);
// Negative, zero or positive. Texts compare folded (case, accents, surrounding blanks ignored).
int comparerValeursPreparees(const QVariant &a, const QVariant &b);

} // namespace Kovalu::Shared::Desktop
