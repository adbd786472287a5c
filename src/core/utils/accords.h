#pragma once

// French agreement of counted words, for every screen, ticket and document that writes a count:
// "3 cartons", "1 carton", "2 kg", "12 paquets".
//   quantiteLisible(3, u"Carton"_s)   → "3 cartons"
//   pluriel(u"gâteau"_s, 2)           → "gâteaux"
#include <QString>

namespace Kovalu::Core {

// "3 cartons", "1 carton": the figure, a space, the label in lower case and agreed with it.
QString quantiteLisible(qint64 quantite, const QString &libelle);

// The label agreed with a count of 2 or more (in either sign): its first word takes an "s", or an
// "x" after "au", unless it already ends in s, x or z or is a unit of measure (kg, l, m², …).
// The rest of the label after the first space stays as it is; blanks around it are dropped.
QString pluriel(const QString &libelle, qint64 nombre);

// Trimmed, first letter in lower case, unless the second letter is a capital (an abbreviation).
QString enMinuscule(const QString &texte);
// Trimmed, first letter in upper case.
QString enMajuscule(const QString &texte);

} // namespace Kovalu::Core
