#pragma once

// The application's own fonts, compiled in as resources so the interface looks the same everywhere.
// Call loadApplicationFonts() once after the QApplication exists, then build fonts with the helpers.
#include <QFont>
#include <QStringList>

namespace Kovalu::Theme {

inline constexpr auto kTextFamily = "Inter";
// IBM Plex Mono with its "ss04" zero made the default glyph; renamed as its licence requires of a modified font.
inline constexpr auto kMonoFamily = "Kovalu Mono";
inline constexpr auto kIconFamily = "Material Symbols Outlined";
inline constexpr auto kIconFilledFamily = "Material Symbols Outlined Filled";

// Loads every font under the ":/assets/fonts" resource folder; returns the families Qt registered.
QStringList loadApplicationFonts();

QFont textFont(qreal pointSize, QFont::Weight weight = QFont::Normal);
QFont monoFont(qreal pointSize, QFont::Weight weight = QFont::Normal);
// Logical-pixel sizes and CSS weights (100..900), as the type scale gives them.
QFont textFontPx(qreal pixelSize, int weight = 400);
QFont monoFontPx(qreal pixelSize, int weight = 400);
// The icon font at a pixel size; Shared::Icone draws the glyphs that Shared::Icones names.
QFont iconFont(qreal pixelSize, bool filled = false);

} // namespace Kovalu::Theme
