/*
 * Holds the category palette and converts between colours and their text form. lireCouleur() and
 * ecrireCouleur() undo each other for opaque colours, while couleurDeSecours() hashes a key into
 * an index of paletteRayons(). The palette is built on first use and stays constant, so results
 * depend on the arguments alone.
 */
#include "shared/theme/couleurs_rayons.h"

#include <QRegularExpression>

namespace Kovalu::Theme {

const QList<CouleurRayon> &paletteRayons()
{
    static const QList<CouleurRayon> palette{
        {QStringLiteral("Vert"), QColor::fromRgba(0xFF1B6B2F)},
        {QStringLiteral("Bleu"), QColor::fromRgba(0xFF1F5FA8)},
        {QStringLiteral("Rouge"), QColor::fromRgba(0xFFB3261E)},
        {QStringLiteral("Ocre"), QColor::fromRgba(0xFF8A6400)},
        {QStringLiteral("Violet"), QColor::fromRgba(0xFF6A3D9A)},
        {QStringLiteral("Sarcelle"), QColor::fromRgba(0xFF00796B)},
        {QStringLiteral("Orange"), QColor::fromRgba(0xFFB45309)},
        {QStringLiteral("Indigo"), QColor::fromRgba(0xFF2E3F8F)},
        {QStringLiteral("Hibiscus"), QColor::fromRgba(0xFF9C3150)},
        {QStringLiteral("Olive"), QColor::fromRgba(0xFF55761A)},
        {QStringLiteral("Terre"), QColor::fromRgba(0xFF7A4A21)},
        {QStringLiteral("Ardoise"), QColor::fromRgba(0xFF546E7A)},
    };
    return palette;
}

std::optional<QColor> lireCouleur(const std::optional<QString> &texte)
{
    if (!texte)
        return std::nullopt;
    static const QRegularExpression forme(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString t = texte->trimmed();
    if (!forme.match(t).hasMatch())
        return std::nullopt;
    // The pattern has let through exactly six hex digits, so the conversion cannot fail: "#1B6B2F"
    // gives 27, 107, 47.
    const uint n = t.mid(1).toUInt(nullptr, 16);
    return QColor::fromRgb((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
}

QString ecrireCouleur(const QColor &couleur)
{
    // rgb() carries 0xFF in its top byte; unmasked, it would print eight digits.
    const uint rgb = couleur.rgb() & 0xFFFFFF;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QColor couleurDeSecours(const QString &cle)
{
    quint64 h = 0; // 64 bits: h × 31 must not wrap before the mask
    for (const QChar c : cle)
        h = (h * 31 + c.unicode()) & 0x7FFFFFFF;
    // The 12 must match the palette's length. "ab" hashes to 97 × 31 + 98 = 3105, and 3105 % 12 =
    // 9 picks Olive; an empty key picks Vert.
    return paletteRayons().at(int(h % 12)).couleur;
}

QColor fondRayon(const QColor &couleur)
{
    // Channel 0 becomes 222 and 255 stays 255, so even dark colours give a pale tile.
    const auto melange = [](int canal) { return qRound(0.13 * canal + 0.87 * 255); };
    return QColor::fromRgb(melange(couleur.red()), melange(couleur.green()), melange(couleur.blue()));
}

} // namespace Kovalu::Theme
