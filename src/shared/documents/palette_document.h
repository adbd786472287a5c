#pragma once

// The colours of PDF documents, all drawn from one main brand colour (and an optional second
// one), and the colour helpers the settings screens share. Colours are 0xRRGGBB, no alpha.
//   const auto palette = PaletteDocument::choisir(logo, entete.couleurPrincipale, entete.couleurSecondaire);
//   painter.fillRect(entete, QColor::fromRgb(palette.principale));
// When the shop chose no colour the logo's hues are used (`couleursDuLogo`), else a fixed green.
#include "framework/async/clock.h"
#include "framework/async/task.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kovalu::Shared::Documents {

using Couleur = quint32;

// What the hue histogram found in a logo; both absent when nothing usable was there.
struct CouleursLogo {
    std::optional<Couleur> principale{};
    std::optional<Couleur> secondaire{};

    bool estVide() const { return !principale && !secondaire; }
    bool operator==(const CouleursLogo &) const = default;
};

struct PaletteDocument {
    Couleur principale = 0;    // table header background
    Couleur surPrincipale = 0; // table header text
    Couleur encre = 0;         // titles and brand text on white
    Couleur pale = 0;          // light panels
    Couleur filet = 0;         // the rule under the document header

    static PaletteDocument de(Couleur principale, std::optional<Couleur> secondaire = std::nullopt);
    // The chosen colour first, then the logo's, then the default green.
    static PaletteDocument choisir(const std::optional<CouleursLogo> &logo, std::optional<Couleur> choisie,
                                   std::optional<Couleur> choisieSeconde);
    static const PaletteDocument &kovalu();

    bool operator==(const PaletteDocument &) const = default;
};

// Per channel a + (b − a) × t.
Couleur melanger(Couleur a, Couleur b, double t);
// Rounded half away from zero, clamped to 0..255.
Couleur rgb(double r, double g, double b);
// WCAG 2.0 relative luminance and contrast ratio.
double luminanceRelative(Couleur c);
double contraste(Couleur a, Couleur b);
// Darkened by 6 % steps toward black until its contrast with white reaches `cible` (60 steps at most).
Couleur assombrirPourContraste(Couleur c, double cible = 4.5);
// White, else the dark green-grey, else whichever of black and white contrasts more.
Couleur texteSur(Couleur c);
// "#RRGGBB" or "RRGGBB", spaces around allowed; anything else gives none.
std::optional<Couleur> couleurDepuisHex(const std::optional<QString> &texte);
QString hexDepuisCouleur(Couleur c);

// From straight RGBA bytes, four a pixel (a trailing partial pixel is ignored).
CouleursLogo couleursDuLogo(const QByteArray &rgba);

// Straight RGBA bytes of an encoded image, its longest side brought down to 64 pixels at most
// (never up); nothing when it cannot be decoded.
std::optional<QByteArray> pixelsRgba(const QByteArray &image);

// The colours of a logo, remembered for the life of the process under its address when one is
// given, the empty value of an undecodable logo too.
Async::Task<CouleursLogo> couleursDuLogoOctets(QByteArray image, std::optional<QString> adresse);
// The remembered colours of the logo at `adresse`, else the logo downloaded (within the image
// limit) and analysed; a failed download gives the empty value and is tried again next time.
Async::Task<CouleursLogo> couleursDuLogoUrl(QString adresse, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Shared::Documents
