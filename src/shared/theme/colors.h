#pragma once

// The colour tokens of the application's one light theme. Every element takes its colours
// from here (or from the palette AppTheme installs), never from literals of its own:
//   painter.setPen(Theme::couleur(Theme::Couleurs::encreDouce));
#include <QColor>
#include <QRgb>

namespace Kovalu::Theme {

namespace Couleurs {
inline constexpr QRgb vert = 0xFF1B6B2F;
inline constexpr QRgb vertFonce = 0xFF0F3D1C;
inline constexpr QRgb vertNuit = 0xFF0A3316;
inline constexpr QRgb vertVif = 0xFF2E8B46;
inline constexpr QRgb vertPale = 0xFFE3F1E5;
inline constexpr QRgb ambre = 0xFFF5A623;
inline constexpr QRgb ambreEncre = 0xFF2A1500;
inline constexpr QRgb ambrePale = 0xFFFFF3DC;
// Amber as text on light grounds (warnings, credit, running low): `ambre` is too pale to read there.
inline constexpr QRgb ambreFonce = 0xFFB86E00;
inline constexpr QRgb brun = 0xFF3D1F00;
inline constexpr QRgb sable = 0xFFF2E7DD;
inline constexpr QRgb erreur = 0xFFC62828;
inline constexpr QRgb erreurPale = 0xFFFDECEA;
inline constexpr QRgb encre = 0xFF2B1A0B;
inline constexpr QRgb encreDouce = 0xFF6E6257;
inline constexpr QRgb encreLegere = 0xFF776B61;
inline constexpr QRgb encreEteinte = 0xFF958B82;
inline constexpr QRgb fondPage = 0xFFF7F7F5;
inline constexpr QRgb grisClair = 0xFFF0EFEB;
inline constexpr QRgb bordure = 0xFFE2DFD9;
inline constexpr QRgb separateur = 0xFFEDEBE6;
inline constexpr QRgb voile = 0x731A1612;
inline constexpr QRgb blanc = 0xFFFFFFFF;
// Interaction tints of `encre`: pointer over an element, element held down.
inline constexpr QRgb survol = 0x0A2B1A0B;
inline constexpr QRgb appui = 0x1A2B1A0B;
// Accent of neutral toasts and of legends on dark blocks.
inline constexpr QRgb sauge = 0xFFA9C9B1;
inline constexpr QRgb interrupteurEteint = 0xFFE5E5EA;
} // namespace Couleurs

inline QColor couleur(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// `base` with its alpha multiplied by `opacite` (0..1).
inline QColor attenuee(QRgb argb, qreal opacite)
{
    QColor c = QColor::fromRgba(argb);
    c.setAlphaF(c.alphaF() * opacite);
    return c;
}

} // namespace Kovalu::Theme
