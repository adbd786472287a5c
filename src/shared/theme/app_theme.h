#pragma once

// The application's one theme (light, whatever the system says): palette, Inter as default font,
// the Fusion style on every platform, the style sheet of the standard Qt controls, and the
// bouncing touch scrolling of every scroll area. Call once at start-up, after the fonts:
//   Theme::loadApplicationFonts();
//   Theme::AppTheme::light(app);
#include <QApplication>
#include <QPalette>

class QAbstractScrollArea;

namespace Kovalu::Theme {

class AppTheme {
public:
    static void light(QApplication &application);
    static QPalette palette();
    static QString feuilleDeStyle();
};

// Every scroll area: touch scrolling that springs back at the ends, pixel-precise item views.
class DefilementIos {
public:
    static void appliquer(QAbstractScrollArea *zone);
};

// Spacing steps of the layouts.
namespace Espace {
inline constexpr int xxs = 2;
inline constexpr int xs = 4;
inline constexpr int s = 8;
inline constexpr int m = 12;
inline constexpr int l = 16;
inline constexpr int xl = 20;
inline constexpr int xxl = 24;
} // namespace Espace

// A fixed horizontal or vertical blank, as a widget for layouts that take widgets only
// (in a QBoxLayout, addSpacing() is the same thing).
class HGap : public QWidget {
public:
    explicit HGap(qreal largeur, QWidget *parent = nullptr);
};
class VGap : public QWidget {
public:
    explicit VGap(qreal hauteur, QWidget *parent = nullptr);
};

} // namespace Kovalu::Theme
