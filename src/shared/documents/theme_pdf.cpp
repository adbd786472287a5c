#include "shared/documents/theme_pdf.h"

#include "core/errors/app_exception.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#include <optional>

namespace Kovalu::Shared::Documents {

namespace {

std::optional<ThemePdf> &themeDuProcessus()
{
    static std::optional<ThemePdf> theme;
    return theme;
}

// The family name of the TrueType font of the asset `nom`.
QString police(const QString &nom)
{
    QFile fichier(QStringLiteral(":/assets/fonts/") + nom);
    if (!fichier.open(QIODevice::ReadOnly))
        throw Core::UnknownException(QStringLiteral("La police « ") + nom + QStringLiteral(" » du document est introuvable."));
    const int id = QFontDatabase::addApplicationFontFromData(fichier.readAll());
    const QStringList familles = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (familles.isEmpty())
        throw Core::UnknownException(QStringLiteral("La police « ") + nom + QStringLiteral(" » du document est illisible."));
    return familles.first();
}

} // namespace

QFont ThemePdf::police(qreal taille, bool gras) const
{
    QFont font(gras ? familleGras : familleBase);
    font.setPointSizeF(taille);
    font.setWeight(gras ? QFont::Bold : QFont::Normal);
    font.setKerning(true);
    return font;
}

Async::Task<ThemePdf> themePdfInter()
{
    if (themeDuProcessus())
        co_return *themeDuProcessus();
    ThemePdf theme;
    theme.familleBase = police(QStringLiteral("Inter-Regular.ttf"));
    theme.familleGras = police(QStringLiteral("Inter-Bold.ttf"));
    themeDuProcessus() = theme;
    co_return theme;
}

} // namespace Kovalu::Shared::Documents
