#pragma once

// The restaurant's own colour beside the theme's: the blue of what is in the kitchen (a line's
// status, a slip's course, the open orders' chip), the same on every screen.
#include <QColor>

namespace Kovalu::Restaurant {

inline constexpr QRgb kBleuCuisine = 0xFF1565C0;
inline constexpr QRgb kBleuCuisinePale = 0xFFE3EEFB;

} // namespace Kovalu::Restaurant
