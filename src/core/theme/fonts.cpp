/*
 * Registers the fonts bundled in the Qt resources, then builds text, monospace and icon fonts from
 * family names. The builders load nothing themselves: until `loadApplicationFonts` has run, Qt
 * substitutes another font for a bundled family that is not installed.
 */
#include "core/theme/fonts.h"

#include <QDirIterator>
#include <QFontDatabase>

namespace Kovalu::Theme {

QStringList loadApplicationFonts()
{
    // The lambda runs on the first call only; later calls return the same list.
    static QStringList families = [] {
        QStringList loaded;
        QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                        QDir::Files);
        while (it.hasNext()) {
            const auto id = QFontDatabase::addApplicationFont(it.next());
            if (id < 0) {
                qWarning("Police non chargée : %s", qPrintable(it.filePath()));
                continue;
            }
            for (const auto &family : QFontDatabase::applicationFontFamilies(id)) {
                // Several files, one per weight for instance, can carry one family name.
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
    // Steers Qt to a fixed-width substitute when the family is missing.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QFont iconFont(qreal pixelSize, bool filled)
{
    QFont font(QString::fromLatin1(filled ? kIconFilledFamily : kIconFamily));
    // `setPixelSize` takes whole pixels: 23.5 becomes 24.
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace Kovalu::Theme
