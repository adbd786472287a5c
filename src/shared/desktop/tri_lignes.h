#pragma once

// Sorting of table rows by one column, within runs: group rows and other separators keep their
// places and rows never leave their group. Absent values come last in both directions; equal
// values keep the screen's order.
//   auto triees = trierLignes(lignes, 2, false);
#include "shared/desktop/colonne.h"

#include <QVariant>

namespace Kovalu::Shared::Desktop {

// Negative, zero or positive. Texts compare folded (case, accents, surrounding blanks ignored).
int comparerValeursTri(const QVariant &a, const QVariant &b);
QList<LigneTableau> trierLignes(const QList<LigneTableau> &lignes, int colonne, bool croissant);

// A sort value made ready for many comparisons: texts are folded once.
QVariant preparerValeurTri(const QVariant &valeur);
// comparerValeursTri on values already prepared.
int comparerValeursPreparees(const QVariant &a, const QVariant &b);

} // namespace Kovalu::Shared::Desktop
