#pragma once

// Category ("rayon") colours: the twelve-colour palette, the stored text form "#RRGGBB",
// the fallback colour derived from a category's identifier and the pale tile background.
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace Kovalu::Theme {

struct CouleurRayon {
    QString nom;
    QColor couleur;
    bool operator==(const CouleurRayon &) const = default;
};

// In palette order; the order is the fallback index and the proposal order.
const QList<CouleurRayon> &paletteRayons();

// "#RRGGBB" (either case, surrounding blanks allowed) → opaque colour; anything else → nothing.
std::optional<QColor> lireCouleur(const std::optional<QString> &texte);
// "#RRGGBB" in upper case; alpha dropped.
QString ecrireCouleur(const QColor &couleur);
// A palette colour derived from `cle` by a 31-bit string hash.
QColor couleurDeSecours(const QString &cle);
// `couleur` at alpha 0.13 over white, opaque.
QColor fondRayon(const QColor &couleur);

} // namespace Kovalu::Theme
