/*
 * Derives document palettes from one or two colours and finds those colours in a logo when needed.
 * Encoded bytes go through `pixelsRgba`, which decodes and shrinks them, then through
 * `couleursDuLogo`, which sorts the pixels into a hue histogram and returns up to two colours.
 * `PaletteDocument::choisir` picks the source colour, and `de` turns it into text, ink, panel and
 * rule colours by way of the contrast helpers. The two coroutines share one cache keyed by
 * address, so a logo already analysed under its address is neither downloaded nor decoded again.
 */
#include "shared/documents/palette_document.h"

#include "shared/images/telecharger_image.h"

#include <QBuffer>
#include <QDebug>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace Kovalu::Shared::Documents {

namespace {

constexpr Couleur kBlanc = 0xFFFFFF;
constexpr Couleur kNoir = 0x000000;
constexpr Couleur kVertGris = 0x1F2A22;
constexpr Couleur kVert = 0x1B6B2F;
// Each bin covers 10 degrees of hue, which is why `couleursDuLogo` divides the hue by 10.
constexpr int kBins = 36;

double canal(Couleur c, int decalage) { return static_cast<double>((c >> decalage) & 0xFF); }

// Undoes the sRGB gamma of a 0..255 channel, since luminance is a weighted sum of linear light,
// not of stored values.
double lineaire(double v)
{
    const double x = v / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

// Hue in degrees, from 0 up to 360. Greys have no hue and give 0, which also avoids a division by
// zero.
double teinte(double r, double g, double b)
{
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    if (mx == mn)
        return 0;
    const double d = mx - mn;
    double h = 0;
    if (mx == r)
        h = 60 * std::fmod((g - b) / d, 6.0);
    else if (mx == g)
        h = 60 * ((b - r) / d + 2);
    else
        h = 60 * ((r - g) / d + 4);
    // `fmod` keeps the sign, so reds leaning to blue come out negative: (255, 0, 128) gives about
    // -30, returned as 330.
    return h < 0 ? h + 360 : h;
}

// Wraps a bin number around the hue circle: -1 becomes 35 and 36 becomes 0. A plain `%` would
// leave -1 negative and index outside the arrays.
int modulo(int i) { return ((i % kBins) + kBins) % kBins; }

// Read and written on the interface thread only.
QHash<QString, CouleursLogo> &couleursLogos()
{
    static QHash<QString, CouleursLogo> cache;
    return cache;
}

// Per hue bin, `w` sums the pixel weights and `r`, `g`, `b` sum the channels times those weights,
// so dividing by `w` gives a weighted mean colour.
struct Histogramme {
    std::array<double, kBins> w{}, r{}, g{}, b{};

    // The first bin with the strictly highest neighbourhood weight, if it reaches `seuil`.
    std::optional<int> meilleure(const std::set<int> &exclus, double seuil) const
    {
        std::optional<int> choix;
        double meilleurScore = 0;
        for (int i = 0; i < kBins; ++i) {
            if (exclus.contains(i))
                continue;
            double score = 0;
            // A bin is scored with its two neighbours, so a hue that straddles a bin border is not
            // split into two weak halves.
            for (int j = i - 1; j <= i + 1; ++j)
                if (!exclus.contains(modulo(j)))
                    score += w[modulo(j)];
            // Ties keep the lowest bin. If only bin 12 is filled, bins 11, 12 and 13 score the
            // same and 11 is chosen; its neighbourhood still contains 12.
            if (!choix || score > meilleurScore) {
                choix = i;
                meilleurScore = score;
            }
        }
        if (!choix || meilleurScore < seuil)
            return std::nullopt;
        return choix;
    }

    // Call it with a bin from `meilleure` and the same `exclus`: the positive threshold met there
    // guarantees that `sw` is not zero here.
    Couleur moyenne(int bin, const std::set<int> &exclus) const
    {
        double sw = 0, sr = 0, sg = 0, sb = 0;
        for (int j = bin - 1; j <= bin + 1; ++j) {
            const int k = modulo(j);
            if (exclus.contains(k))
                continue;
            sw += w[k];
            sr += r[k];
            sg += g[k];
            sb += b[k];
        }
        return rgb(sr / sw, sg / sw, sb / sw);
    }
};

} // namespace

Couleur rgb(double r, double g, double b)
{
    const auto composante = [](double v) {
        const double arrondi = std::round(v); // halves away from zero
        return static_cast<Couleur>(std::clamp(arrondi, 0.0, 255.0));
    };
    return composante(r) * 65536 + composante(g) * 256 + composante(b);
}

Couleur melanger(Couleur a, Couleur b, double t)
{
    const auto m = [t](double x, double y) { return x + (y - x) * t; };
    return rgb(m(canal(a, 16), canal(b, 16)), m(canal(a, 8), canal(b, 8)), m(canal(a, 0), canal(b, 0)));
}

double luminanceRelative(Couleur c)
{
    return 0.2126 * lineaire(canal(c, 16)) + 0.7152 * lineaire(canal(c, 8)) + 0.0722 * lineaire(canal(c, 0));
}

double contraste(Couleur a, Couleur b)
{
    const double la = luminanceRelative(a);
    const double lb = luminanceRelative(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Couleur assombrirPourContraste(Couleur c, double cible)
{
    // Bits above the 24 colour bits are dropped, so the result is a plain colour even when no
    // darkening is needed.
    Couleur r = c & 0xFFFFFF;
    for (int i = 0; i < 60; ++i) {
        if (contraste(r, kBlanc) >= cible)
            break;
        // Each step multiplies the channels by 0.94 and rounds, so a channel of 8 stays at 8 (7.52
        // rounds back up). The loop bound also ends the search for a `cible` that cannot be
        // reached.
        r = melanger(r, kNoir, 0.06);
    }
    return r;
}

Couleur texteSur(Couleur c)
{
    if (contraste(c, kBlanc) >= 4.5)
        return kBlanc;
    if (contraste(c, kVertGris) >= 4.5)
        return kVertGris;
    // Mid tones end up here. A contrast under 4.5 with white means a luminance plus 0.05 above
    // 0.233, so black reaches more than 4.6.
    return contraste(c, kNoir) >= contraste(c, kBlanc) ? kNoir : kBlanc;
}

std::optional<Couleur> couleurDepuisHex(const std::optional<QString> &texte)
{
    if (!texte)
        return std::nullopt;
    static const QRegularExpression forme(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const auto trouve = forme.match(texte->trimmed());
    if (!trouve.hasMatch())
        return std::nullopt;
    // The pattern has already guaranteed six hex digits, so the conversion cannot fail or
    // overflow.
    return trouve.captured(1).toUInt(nullptr, 16);
}

QString hexDepuisCouleur(Couleur c)
{
    // Padding to six digits keeps leading zeros: 0x00002F gives "#00002F", which
    // `couleurDepuisHex` reads back.
    return u'#' + QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

PaletteDocument PaletteDocument::de(Couleur principale, std::optional<Couleur> secondaire)
{
    const Couleur p = principale & 0xFFFFFF;
    // For the default green, contrast with white is about 6.6: the header text is white, and ink
    // and rule keep the green unchanged. The panel moves 91 % of the way to white, giving
    // 0xEAF2EC. The rule needs only 1.6, as it is a line and not text.
    return {.principale = p,
            .surPrincipale = texteSur(p),
            .encre = assombrirPourContraste(p),
            .pale = melanger(p, kBlanc, 0.91),
            .filet = assombrirPourContraste(secondaire.value_or(p), 1.6)};
}

PaletteDocument PaletteDocument::choisir(const std::optional<CouleursLogo> &logo, std::optional<Couleur> choisie,
                                         std::optional<Couleur> choisieSeconde)
{
    // The second chosen colour counts only along with a first one, and a logo colour is never
    // mixed into a chosen palette.
    if (choisie)
        return de(*choisie, choisieSeconde);
    if (logo && logo->principale)
        return de(*logo->principale, logo->secondaire);
    return kovalu();
}

const PaletteDocument &PaletteDocument::kovalu()
{
    static const PaletteDocument palette = de(kVert);
    return palette;
}

CouleursLogo couleursDuLogo(const QByteArray &rgba)
{
    Histogramme h;
    int comptes = 0;
    int sombres = 0;
    double dr = 0, dg = 0, db = 0;
    const auto *octets = reinterpret_cast<const unsigned char *>(rgba.constData());
    for (qsizetype i = 0; i + 4 <= rgba.size(); i += 4) {
        const double r = octets[i], g = octets[i + 1], b = octets[i + 2];
        // Pixels less than about half opaque are skipped, so a transparent background does not
        // count.
        if (octets[i + 3] < 128)
            continue;
        const double mx = std::max({r, g, b});
        const double mn = std::min({r, g, b});
        const double v = mx / 255.0;
        const double s = mx == 0 ? 0 : (mx - mn) / mx;
        // Near-white pixels are taken as background and left out of `comptes`, so wide white
        // borders do not raise the threshold.
        if (v > 0.9 && s < 0.12)
            continue;
        ++comptes;
        // Coloured pixels go to the histogram, dark dull ones to a separate mean. Lighter greys
        // enter neither but still count in `comptes`.
        if (s >= 0.25 && v >= 0.18) {
            const int bin = modulo(static_cast<int>(std::floor(teinte(r, g, b) / 10)));
            // Squaring favours vivid pixels: saturation 1 weighs 1, saturation 0.5 only 0.25.
            const double w = s * s;
            h.w[bin] += w;
            h.r[bin] += r * w;
            h.g[bin] += g * w;
            h.b[bin] += b * w;
        } else if (v < 0.5) {
            ++sombres;
            dr += r;
            dg += g;
            db += b;
        }
    }
    if (comptes == 0)
        return {};
    // A colour needs 4 % of the counted pixels, and at least 3: 1000 pixels ask for 40, 50 pixels
    // for 3. For hues this is compared with summed weights, so pale ones need more pixels.
    const double seuil = std::max(3.0, 0.04 * comptes);
    const std::optional<Couleur> fonce =
        sombres >= seuil ? std::optional<Couleur>(rgb(dr / sombres, dg / sombres, db / sombres)) : std::nullopt;
    const auto meilleur = h.meilleure({}, seuil);
    if (!meilleur)
        return {.principale = fonce};
    CouleursLogo resultat{.principale = h.moyenne(*meilleur, {})};
    std::set<int> exclus;
    // Bars nine bins, 90 degrees in all, so that the second colour is not a shade of the first.
    // Bin 2 excludes 34, 35 and 0 to 6.
    for (int j = *meilleur - 4; j <= *meilleur + 4; ++j)
        exclus.insert(modulo(j));
    if (const auto second = h.meilleure(exclus, seuil))
        resultat.secondaire = h.moyenne(*second, exclus);
    else
        resultat.secondaire = fonce;
    return resultat;
}

std::optional<QByteArray> pixelsRgba(const QByteArray &image)
{
    QBuffer source;
    source.setData(image);
    QImageReader lecteur(&source);
    // The size is asked for before decoding, so that `read` can deliver the reduced image
    // directly.
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty())
        return std::nullopt;
    const double echelle = std::min(1.0, 64.0 / std::max(taille.width(), taille.height()));
    // The floor of 1 protects thin images: 4000 x 10 has a scale of 0.016, and its height would
    // round to 0.
    const auto cote = [echelle](int c) { return std::max(1, int(std::lround(c * echelle))); };
    lecteur.setScaledSize(QSize(cote(taille.width()), cote(taille.height())));
    const QImage decodee = lecteur.read();
    if (decodee.isNull())
        return std::nullopt;
    // This format stores bytes as R, G, B, A on every platform with alpha not premultiplied, the
    // order `couleursDuLogo` indexes.
    const QImage rgba = decodee.convertToFormat(QImage::Format_RGBA8888);
    QByteArray octets;
    octets.reserve(qsizetype(rgba.width()) * rgba.height() * 4);
    for (int y = 0; y < rgba.height(); ++y)
        octets.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), qsizetype(rgba.width()) * 4);
    return octets;
}

Async::Task<CouleursLogo> couleursDuLogoOctets(QByteArray image, std::optional<QString> adresse)
{
    if (adresse) {
        const auto trouve = couleursLogos().constFind(*adresse);
        if (trouve != couleursLogos().constEnd())
            co_return *trouve;
    }
    const std::optional<QByteArray> pixels = pixelsRgba(image);
    const CouleursLogo couleurs = pixels ? couleursDuLogo(*pixels) : CouleursLogo{};
    if (adresse)
        couleursLogos().insert(*adresse, couleurs);
    co_return couleurs;
}

Async::Task<CouleursLogo> couleursDuLogoUrl(QString adresse, Async::Clock &horloge)
{
    {
        // The iterator's scope closes before the download is awaited, because another task may
        // insert into the hash meanwhile and invalidate it.
        const auto trouve = couleursLogos().constFind(adresse);
        if (trouve != couleursLogos().constEnd())
            co_return *trouve;
    }
    QByteArray image;
    try {
        auto telechargement = Images::telechargerImage(adresse, horloge);
        image = co_await std::move(telechargement);
    } catch (const std::exception &e) {
        qDebug() << "Couleurs du logo indisponibles :" << adresse << e.what();
        co_return CouleursLogo{};
    }
    // This looks in the cache again, so if another call stored the same address during the
    // download, its result is returned without a new analysis.
    auto analyse = couleursDuLogoOctets(std::move(image), adresse);
    co_return co_await std::move(analyse);
}

} // namespace Kovalu::Shared::Documents
