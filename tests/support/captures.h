#pragma once

// Screenshots of what a test shows, for a person to look at: saved as <folder>/<nom>.png when
// KOVALU_SCREENSHOTS names a folder, nothing otherwise. Both return the picture, so a test can
// check it too.
//   KOVALU_SCREENSHOTS=/tmp/ecrans ./build/tests/test_shared
#include <QPixmap>
#include <QString>

class QWidget;

namespace Kovalu::Testing {

QPixmap capture(const QPixmap &image, const QString &nom);
// Lets pending layout and paint events run first.
QPixmap capture(QWidget &widget, const QString &nom);

} // namespace Kovalu::Testing
