/*
 * Registers the bundled fonts with Qt, then builds QFont values that refer to them by family name.
 * The text and figure helpers come in two forms, one taking points and one taking logical pixels,
 * the latter both going through avecTaillePx(). Building a font does not trigger loading, so
 * loadApplicationFonts() has to run first for the bundled families to be found.
 */
#include "shared/theme/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>

#include <algorithm>

namespace Kovalu::Theme {

QStringList loadApplicationFonts()
{
    // The lambda runs on the first call only; later calls return the same list, even an empty one,
    // without trying again.
    static QStringList families = [] {
        QStringList loaded;
        QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                        QDir::Files);
        while (it.hasNext()) {
            const auto id = QFontDatabase::addApplicationFont(it.next());
            // A font that fails to load is logged and skipped, so the others still register.
            if (id < 0) {
                qWarning("Police non chargée : %s", qPrintable(it.filePath()));
                continue;
            }
            for (const auto &family : QFontDatabase::applicationFontFamilies(id)) {
                // Several files, such as separate weights, can belong to one family, which is
                // listed once.
                if (!loaded.contains(family))
                    loaded << family;
            }
        }
        return loaded;
    }();
    return families;
}

QFont textFont(qreal pointSize, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(kTextFamily));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont monoFont(qreal pointSize, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(kMonoFamily));
    // If the family is missing, the hint steers Qt towards another fixed-pitch font.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

namespace {
QFont avecTaillePx(QFont font, qreal pixelSize, int weight)
{
    // Fractional sizes (12.5, 13.5) need a point size: QFont pixel sizes are whole numbers.
    // Logical pixels map to points at 96 dpi, the reference of the type scale.
    font.setPointSizeF(pixelSize * 72.0 / 96.0);
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return font;
}
} // namespace

QFont textFontPx(qreal pixelSize, int weight)
{
    return avecTaillePx(QFont(QString::fromLatin1(kTextFamily)), pixelSize, weight);
}

QFont monoFontPx(qreal pixelSize, int weight)
{
    QFont font(QString::fromLatin1(kMonoFamily));
    font.setStyleHint(QFont::Monospace);
    return avecTaillePx(font, pixelSize, weight);
}

QFont iconFont(qreal pixelSize, bool filled)
{
    QFont font(QString::fromLatin1(filled ? kIconFilledFamily : kIconFamily));
    // Unlike the text sizes, icon sizes are rounded to whole pixels: 19.5 becomes 20.
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace Kovalu::Theme
