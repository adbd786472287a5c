/*
 * Checks and generates EAN-13 codes and turns a code into dots for a receipt printer. Drawing has
 * two stages: the zint library encodes the text and its modules are merged into bars and spaces,
 * then these are scaled onto one line of dots that is repeated over the whole height. The
 * symbology follows from the same check digit that generated codes receive, so those are drawn as
 * EAN-13. An empty code gives empty results at both stages, while a code that cannot be encoded
 * throws.
 */
#include "shared/impression/codes_barres.h"

#include "core/errors/app_exception.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Kovalu::Shared::Impression {

namespace {

// Halves away from zero.
long long arrondi(double valeur)
{
    return std::llround(valeur);
}

// Lets the unique_ptr free the zint symbol on every way out of elementsCode, the throwing ones
// included.
struct SupprimerSymbole {
    void operator()(zint_symbol *symbole) const { ZBarcode_Delete(symbole); }
};

} // namespace

int cleEan13(const QString &code)
{
    if (code.size() < 12)
        throw std::invalid_argument("cleEan13: fewer than 12 characters");
    int somme = 0;
    for (int i = 0; i < 12; ++i) {
        const char16_t c = code.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw std::invalid_argument("cleEan13: not a digit");
        // Weights alternate 1 and 3 from the left. For "201234567890" the sum is 27 + 3 × 20 = 87,
        // so the digit is 3; the last modulo below turns a result of 10 into 0.
        somme += (i % 2 == 0 ? 1 : 3) * (c - u'0');
    }
    return (10 - somme % 10) % 10;
}

bool estEan13Valide(const QString &code)
{
    // Anchored on the whole text: "$" alone would also accept a trailing line break.
    static const QRegularExpression kTreizeChiffres(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{13}")));
    // The pattern goes first because it guarantees the 13 digits that at(12) and cleEan13 rely on;
    // cleEan13 would throw on a shorter or non-numeric text.
    return kTreizeChiffres.match(code).hasMatch() && code.at(12).unicode() - u'0' == cleEan13(code);
}

std::uint8_t octetSysteme()
{
    return std::uint8_t(QRandomGenerator::system()->generate() & 0xFF);
}

QString genererCodeInterne(const QSet<QString> &existants, const SourceOctets &source)
{
    // There is no limit on attempts: the function returns only once a code outside `existants` is
    // drawn, so the source has to give varying bytes.
    for (;;) {
        QString code = QStringLiteral("20");
        while (code.size() < 12) {
            // 250..255 would make 0..5 more likely than 6..9.
            const std::uint8_t octet = source();
            if (octet < 250)
                code.append(QChar(u'0' + octet % 10));
        }
        code.append(QChar(u'0' + cleEan13(code)));
        if (!existants.contains(code))
            return code;
    }
}

Symbologie symbologiePour(const QString &code)
{
    return estEan13Valide(code) ? Symbologie::Ean13 : Symbologie::Code128;
}

QList<ElementCode> elementsCode(const QString &code)
{
    if (code.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, SupprimerSymbole> symbole(ZBarcode_Create());
    if (!symbole)
        throw Core::AppException(Core::AppException::Kind::Unknown, QStringLiteral("Code-barres impossible à dessiner."));
    const bool ean = symbologiePour(code) == Symbologie::Ean13;
    // Code 128 carries ASCII only. The encoder would reach a Latin-1 letter through FNC4, which
    // some scanners read as another letter ("CAFÉ-01" as "CAFI-01"): a label must scan as written.
    const auto horsAscii = std::find_if(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() > 0x7F; });
    if (horsAscii != code.cend())
        throw Core::AppException(Core::AppException::Kind::Unknown,
                                 QStringLiteral("Ce code ne peut pas être imprimé en code-barres (« %1 » n'existe pas en code 128).")
                                     .arg(*horsAscii));
    symbole->symbology = ean ? BARCODE_EANX : BARCODE_CODE128;
    // Tells zint that the bytes are UTF-8, which matches toUtf8() below.
    symbole->input_mode = UNICODE_MODE;
    symbole->show_hrt = 0;
    const QByteArray donnees = code.toUtf8();
    const int erreur = ZBarcode_Encode(symbole.get(), reinterpret_cast<const unsigned char *>(donnees.constData()),
                                       int(donnees.size()));
    // Lower non-zero results are warnings, for which zint has still built the symbol.
    if (erreur >= ZINT_ERROR)
        throw Core::AppException(Core::AppException::Kind::Unknown,
                                 QStringLiteral("Ce code ne peut pas être imprimé en code-barres (%1).")
                                     .arg(QString::fromLatin1(symbole->errtxt)));
    // A linear symbol is one row of modules, packed eight to a byte, the first in the lowest bit.
    const auto fonce = [&](int x) { return (symbole->encoded_data[0][x >> 3] >> (x & 7)) & 1; };
    QList<ElementCode> elements;
    int debut = 0;
    // Runs one step past the last module to close the final run; the width test comes first so
    // that fonce is not asked about that position. Modules 1 1 0 1 give a bar of 2, a space of 1
    // and a bar of 1.
    for (int x = 1; x <= symbole->width; ++x) {
        if (x == symbole->width || fonce(x) != fonce(debut)) {
            elements.append({.gauche = double(debut), .largeur = double(x - debut), .sombre = fonce(debut) != 0});
            debut = x;
        }
    }
    return elements;
}

QByteArray rasterCodeBarre(const QList<ElementCode> &elements)
{
    if (elements.isEmpty())
        return {};
    // The narrowest element is taken as one module, and every position is then measured in that
    // unit.
    double module = elements.first().largeur;
    double etendue = 0;
    for (const ElementCode &e : elements) {
        module = std::min(module, e.largeur);
        etendue = std::max(etendue, e.gauche + e.largeur);
    }
    if (module <= 0)
        return {};
    const long long modules = arrondi(etendue / module);
    // Counting 20 extra modules keeps white room at the sides. An EAN-13 symbol has 95 modules:
    // 384 / 115 gives 3 dots each, 285 in all, and an offset of 49.
    const int points = std::clamp(int(kLargeurRasterCode / (modules + 20)), 1, 3);
    // Negative when the symbol is wider than the paper: 400 modules at one dot give -8, and the
    // bounds in the loop below drop 8 dots on each side.
    const long long decalage = (kLargeurRasterCode - modules * points) / 2; // toward zero

    constexpr int kOctetsParLigne = kLargeurRasterCode / 8;
    QByteArray ligne(kOctetsParLigne, '\0');
    for (const ElementCode &e : elements) {
        if (!e.sombre)
            continue;
        // Both edges are rounded from the symbol's origin rather than from a rounded width, so
        // neighbouring elements meet without gap or overlap.
        const long long debut = decalage + points * arrondi(e.gauche / module);
        const long long fin = decalage + points * arrondi((e.gauche + e.largeur) / module);
        for (long long x = std::max(debut, 0LL); x < std::min(fin, (long long)kLargeurRasterCode); ++x)
            ligne[x / 8] = char(uchar(ligne[x / 8]) | (0x80 >> (x % 8)));
    }
    // The length is explicit because the last byte is a NUL, which would otherwise end the string
    // early.
    QByteArray raster("\x1D\x76\x30\x00", 4);
    // Width in bytes (384 / 8 = 48), then height in dots, each with its low byte first. The high
    // bytes are fixed at 0, so both values must stay below 256.
    raster.append(char(kOctetsParLigne)).append('\0').append(char(kHauteurRasterCode)).append('\0');
    raster.reserve(raster.size() + kOctetsParLigne * kHauteurRasterCode);
    for (int y = 0; y < kHauteurRasterCode; ++y)
        raster.append(ligne);
    return raster;
}

QByteArray codeBarreRaster(const QString &code)
{
    return rasterCodeBarre(elementsCode(code));
}

} // namespace Kovalu::Shared::Impression
