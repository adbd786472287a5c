#pragma once

// The one-pixel rule between rows and sections, in the separator colour unless told otherwise;
// `retrait` indents it on the left (past an icon or an avatar).
#include "shared/theme/colors.h"

#include <QFrame>

namespace Kovalu::Theme {

QFrame *trait(int retrait = 0, QRgb couleur = Couleurs::separateur);

} // namespace Kovalu::Theme
