#pragma once

// The texts documents print: document numbers, product labels, optional texts.
//   numeroFacture(42)                  → "000042"
//   designationPdf(u"  Riz   parfumé\n5 kg "_s) → "Riz parfumé 5 kg"
#include <QString>

#include <optional>

namespace Kovalu::Shared::Documents {

// The number in decimal, padded on the left with zeros to at least six digits.
QString numeroFacture(qint64 numero);

// White space runs become one space and the ends are trimmed; a text longer than `max` is cut to
// `max` − 1 characters (trimmed on the right) followed by "…"; after every run of 40 characters
// without white space that goes on, a space is inserted so that the word can wrap.
QString designationPdf(const QString &texte, int max = 200);

// The trimmed text, or nothing when it is absent or blank.
std::optional<QString> nonVide(const std::optional<QString> &texte);

} // namespace Kovalu::Shared::Documents
