#include "shared/documents/theme_pdf.h"

#include "core/errors/app_exception.h"
#include "shared/theme/fonts.h"

#include <QFile>
#include <QFontDatabase>

#include <optional>

namespace Kovalu::Shared::Documents {

namespace {

std::optional<ThemePdf> &themeDuProcessus()
{
    static std::optional<ThemePdf> theme;
    return theme;
}

// The family of the TrueType asset `nom`, registered once with the application's fonts: a font
// registered twice has been seen to stop resolving after a few documents, the PDF writer then
// falling back to a system font.
QString police(const QString &nom, const QString &famille, const QString &style)
{
    if (!QFile::exists(QStringLiteral(":/assets/fonts/") + nom))
        throw Core::UnknownException(QStringLiteral("La police « ") + nom + QStringLiteral(" » du document est introuvable."));
    Theme::loadApplicationFonts();
    if (!QFontDatabase::styles(famille).contains(style))
        throw Core::UnknownException(QStringLiteral("La police « ") + nom + QStringLiteral(" » du document est illisible."));
    return famille;
}

} // namespace

QFont ThemePdf::police(qreal taille, bool gras) const
{
    QFont font(gras ? familleGras : familleBase);
    font.setPointSizeF(taille);
    font.setWeight(gras ? QFont::Bold : QFont::Normal);
    // Inter's contextual forms (a colon between figures, a hyphen between capitals) would reach
    // the PDF as glyphs without a character, and those characters would vanish from its text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Async::Task<ThemePdf> themePdfInter()
{
    if (themeDuProcessus()) {
        // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return, which would empty the cache.
        ThemePdf copie = *themeDuProcessus();
        co_return copie;
    }
    ThemePdf theme;
    theme.familleBase = police(QStringLiteral("Inter-Regular.ttf"), QStringLiteral("Inter"), QStringLiteral("Regular"));
    theme.familleGras = police(QStringLiteral("Inter-Bold.ttf"), QStringLiteral("Inter"), QStringLiteral("Bold"));
    themeDuProcessus() = theme;
    co_return theme;
}

} // namespace Kovalu::Shared::Documents
