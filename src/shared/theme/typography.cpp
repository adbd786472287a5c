/*
 * Turns TextStyle values into fonts, colours and ready-made labels. The functions under Styles
 * return plain values, which font() resolves through the pixel helpers of fonts.h and
 * appliquerStyle() puts on a widget. The label builders stack up: texteNommeLong() calls
 * texteNomme(), which calls texteSimple(). paragraphe() stands apart, with a size in points and
 * its colour in a style sheet.
 */
#include "shared/theme/typography.h"

#include "shared/theme/fonts.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QWidget>

namespace Kovalu::Theme {

QFont TextStyle::font() const
{
    QFont f = famille == Famille::Chiffres ? monoFontPx(taille, poids) : textFontPx(taille, poids);
    // Negative spacing tightens the letters; zero leaves the font's own spacing.
    if (espacement != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, espacement);
    return f;
}

// The line height factor is not part of the QFont and appliquerStyle() does not apply it, so code
// that lays out its own lines has to ask here. displayMedium() gives 24 × 1.2 = 28.8 pixels; a
// factor of 0 falls back to the font's metrics.
qreal TextStyle::hauteurLigne() const
{
    const QFontMetricsF metrics(font());
    return interligne > 0 ? taille * interligne : metrics.height();
}

QLabel *texteSimple(const QString &texte, const TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(texte, parent);
    l->setTextFormat(Qt::PlainText);
    appliquerStyle(l, style);
    return l;
}

QLabel *texteNomme(const QString &contenu, const TextStyle &style, const QString &nom)
{
    // No parent is passed, so the caller must put the label in a layout or give it one.
    auto *l = texteSimple(contenu, style);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    return l;
}

QLabel *texteNommeLong(const QString &contenu, const TextStyle &style, const QString &nom)
{
    auto *l = texteNomme(contenu, style, nom);
    l->setWordWrap(true);
    return l;
}

QLabel *paragraphe(const QString &contenu, QWidget *parent, qreal taille, QRgb couleur, QFont::Weight poids)
{
    auto *label = new QLabel(contenu, parent);
    label->setWordWrap(true);
    label->setFont(textFont(taille, poids));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(couleur).name()));
    return label;
}

void appliquerStyle(QWidget *widget, const TextStyle &style)
{
    widget->setFont(style.font());
    // Starting from the widget's current palette keeps its other roles. Three roles are set
    // because widgets draw their text with different ones: labels use WindowText, buttons
    // ButtonText and input fields Text.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, style.color());
    palette.setColor(QPalette::Text, style.color());
    palette.setColor(QPalette::ButtonText, style.color());
    widget->setPalette(palette);
}

namespace Styles {

namespace {
// Left at 0, the last two measures mean normal letter spacing and the font's natural line height.
TextStyle texte(qreal taille, int poids, qreal espacement = 0, qreal interligne = 0, QRgb c = Couleurs::encre)
{
    return {TextStyle::Famille::Texte, taille, poids, espacement, interligne, c};
}
// Figures share one weight and colour; a caller wanting others derives a copy with avecPoids() or
// avecCouleur().
TextStyle chiffres(qreal taille, qreal espacement, qreal interligne = 0)
{
    return {TextStyle::Famille::Chiffres, taille, 600, espacement, interligne, Couleurs::encre};
}
} // namespace

TextStyle displayMedium() { return texte(24, 700, -0.5, 1.2); }
TextStyle headlineLarge() { return texte(20, 700, -0.4, 1.25); }
// Defined through headlineLarge(), so a change there carries over; titleMedium() and labelLarge()
// follow their sources in the same way.
TextStyle titleLarge() { return headlineLarge(); }
TextStyle headlineMedium() { return texte(17, 600, -0.2, 1.3); }
TextStyle headlineSmall() { return texte(15, 600, -0.1, 1.35); }
TextStyle titleMedium() { return headlineSmall(); }
TextStyle titleSmall() { return texte(14, 600); }
TextStyle labelLarge() { return titleSmall(); }
TextStyle bodyLarge() { return texte(16, 400, 0, 1.45); }
TextStyle bodyMedium() { return texte(14, 400, 0, 1.45); }
TextStyle bodySmall() { return texte(12.5, 400, 0, 1.4, Couleurs::encreDouce); }
TextStyle labelMedium() { return texte(12.5, 500, 0, 0, Couleurs::encreDouce); }
TextStyle labelSmall() { return texte(12.5, 600, 0, 0, Couleurs::encreDouce); }
TextStyle legende() { return texte(12, 400, 0, 1.35, Couleurs::encreDouce); }
TextStyle libelleBouton() { return texte(15, 600); }
TextStyle chiffresGrand() { return chiffres(34, -1.2, 1.1); }
TextStyle chiffresMoyen() { return chiffres(22, -0.6, 1.2); }
TextStyle chiffresCourant() { return chiffres(16, -0.3); }
TextStyle chiffresPetit() { return chiffres(13.5, -0.2); }

} // namespace Styles
} // namespace Kovalu::Theme
