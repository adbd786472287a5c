#pragma once

// Accent-insensitive folding for every search and name sort, and small text helpers.
//   std::sort(noms.begin(), noms.end(), [](auto &a, auto &b) { return comparerSansAccents(a, b) < 0; });
#include <QString>

namespace Kovalu::Core {

// Trimmed, lower-cased, French accents folded ("  Œuvre Élégante " → "oeuvre elegante").
// Letters outside the folding table (ß, ø, ...) are kept as they are. Walks the text once.
QString normaliserTexte(const QString &texte);
// Ordinal comparison of the folded texts: negative, zero or positive.
int comparerSansAccents(const QString &a, const QString &b);
// The first character in upper case, the rest unchanged.
QString majusculeInitiale(const QString &texte);
// The part of a full name to greet the user with: the first word, or the first two when the first
// is a title or an article ("Maman Adjoua Koné" → "Maman Adjoua", "M. Kouassi" → "M. Kouassi").
QString prenomPourSaluer(const QString &nom);
// At most `max` UTF-16 units of the text, never half a character: a character outside the basic
// plane (an emoji) that would be split goes whole.
QString couperTexte(const QString &texte, qsizetype max);

} // namespace Kovalu::Core
