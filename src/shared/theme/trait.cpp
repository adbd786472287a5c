/*
 * Builds the rule as a QFrame without a parent, which the caller must place in a layout or
 * otherwise own.
 */
#include "shared/theme/trait.h"

#include <QColor>

namespace Kovalu::Theme {

QFrame *trait(int retrait, QRgb couleur)
{
    auto *ligne = new QFrame;
    ligne->setFixedHeight(1);
    ligne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The margin indents the painted line only.
    ligne->setStyleSheet(QStringLiteral("background: %1; border: none; margin-left: %2px;")
                             .arg(QColor::fromRgba(couleur).name())
                             .arg(retrait));
    return ligne;
}

} // namespace Kovalu::Theme
