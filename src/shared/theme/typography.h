#pragma once

// The type scale and the named text styles. Sizes are logical pixels; figures use IBM Plex Mono,
// whose vendored files carry the "ss04" alternates as their default glyphs (Qt 6.4 cannot switch
// OpenType features), everything else Inter.
//   label->setFont(Theme::Styles::chiffresMoyen().font());
#include "shared/theme/colors.h"

#include <QFont>
#include <QPalette>

class QLabel;

namespace Kovalu::Theme {

struct TextStyle {
    enum class Famille { Texte, Chiffres };
    Famille famille = Famille::Texte;
    qreal taille = 14;  // logical pixels
    int poids = 400;    // CSS weight, 100..900
    qreal espacement = 0; // letter spacing, logical pixels
    qreal interligne = 0; // line height factor; 0 = natural
    QRgb couleur = Couleurs::encre;

    QFont font() const;
    QColor color() const { return QColor::fromRgba(couleur); }
    // Line height in pixels for this style's font.
    qreal hauteurLigne() const;

    TextStyle avecTaille(qreal t) const { auto s = *this; s.taille = t; return s; }
    TextStyle avecPoids(int p) const { auto s = *this; s.poids = p; return s; }
    TextStyle avecCouleur(QRgb c) const { auto s = *this; s.couleur = c; return s; }
    TextStyle avecFamille(Famille f) const { auto s = *this; s.famille = f; return s; }
    TextStyle avecEspacement(qreal e) const { auto s = *this; s.espacement = e; return s; }
};

// Applies the style's font and colour to a widget (a label, a button).
void appliquerStyle(QWidget *widget, const TextStyle &style);
// A label of `texte` in the style, shown as plain text (a product or customer name never turns
// into markup).
QLabel *texteSimple(const QString &texte, const TextStyle &style, QWidget *parent = nullptr);
// The same, named `nom` when one is given (tests and style sheets find it by it), on one line or
// wrapping.
QLabel *texteNomme(const QString &contenu, const TextStyle &style, const QString &nom = {});
QLabel *texteNommeLong(const QString &contenu, const TextStyle &style, const QString &nom = {});
// A paragraph of the screens and forms: a label that wraps, in the text font at `taille` points
// and `poids`, in `couleur` (a style sheet colour, so a parent's style sheet does not override it).
QLabel *paragraphe(const QString &contenu, QWidget *parent, qreal taille = 13, QRgb couleur = Couleurs::encreDouce,
                   QFont::Weight poids = QFont::Normal);

namespace Styles {
// Type scale of the theme.
TextStyle displayMedium();
TextStyle headlineLarge();
TextStyle titleLarge();
TextStyle headlineMedium();
TextStyle headlineSmall();
TextStyle titleMedium();
TextStyle titleSmall();
TextStyle labelLarge();
TextStyle bodyLarge();
TextStyle bodyMedium();
TextStyle bodySmall();
TextStyle labelMedium();
TextStyle labelSmall();
// Named styles beside the scale.
TextStyle legende();
TextStyle libelleBouton();
TextStyle chiffresGrand();
TextStyle chiffresMoyen();
TextStyle chiffresCourant();
TextStyle chiffresPetit();
} // namespace Styles

} // namespace Kovalu::Theme
