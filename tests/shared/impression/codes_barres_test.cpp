#include "shared/impression/codes_barres.h"

#include "core/errors/app_exception.h"
#include "shared/scanner/decodeur_codes.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <deque>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;

namespace {

constexpr int kEntete = 8;
constexpr int kOctetsParLigne = 48;

bool point(const QByteArray &raster, int x)
{
    return (uchar(raster.at(kEntete + x / 8)) & (0x80 >> (x % 8))) != 0;
}

// The dark dots of the first row, as runs "début-fin" (end excluded).
QStringList traits(const QByteArray &raster)
{
    QStringList runs;
    int debut = -1;
    for (int x = 0; x <= kLargeurRasterCode; ++x) {
        const bool fonce = x < kLargeurRasterCode && point(raster, x);
        if (fonce && debut < 0)
            debut = x;
        if (!fonce && debut >= 0) {
            runs << QStringLiteral("%1-%2").arg(debut).arg(x);
            debut = -1;
        }
    }
    return runs;
}

// A symbol of `modules` modules with a one-module bar at each given module.
QList<ElementCode> barres(int modules, std::initializer_list<int> positions, double unite = 1)
{
    QList<ElementCode> elements;
    for (const int p : positions)
        elements.append({.gauche = p * unite, .largeur = unite, .sombre = true});
    elements.append({.gauche = 0, .largeur = modules * unite, .sombre = false});
    return elements;
}

// The raster as printed: black dots on white, with the quiet zone the paper gives around it.
QImage imprime(const QByteArray &raster)
{
    constexpr int kEchelle = 2;
    QImage image((kLargeurRasterCode + 80) * kEchelle, (kHauteurRasterCode + 80) * kEchelle, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < kHauteurRasterCode; ++y)
        for (int x = 0; x < kLargeurRasterCode; ++x)
            if (uchar(raster.at(kEntete + y * kOctetsParLigne + x / 8)) & (0x80 >> (x % 8)))
                p.fillRect((40 + x) * kEchelle, (40 + y) * kEchelle, kEchelle, kEchelle, Qt::black);
    return image;
}

} // namespace

TEST(CodesBarres, Ean13CheckDigitAndValidity)
{
    for (const char *code : {"4006381333931", "5901234123457", "9780306406157", "3017620422003", "0000000000000"}) {
        EXPECT_EQ(cleEan13(code), QChar::fromLatin1(code[12]).digitValue()) << code;
        EXPECT_TRUE(estEan13Valide(code)) << code;
        EXPECT_EQ(symbologiePour(code), Symbologie::Ean13) << code;
    }
    EXPECT_EQ(cleEan13("400638133393"), 1); // twelve digits are enough
    for (const char *code : {"4006381333932", "400638133393", "40063813339310", "40063813339a1", " 4006381333931",
                             "4006381333931\n", ""}) {
        EXPECT_FALSE(estEan13Valide(code)) << code;
        EXPECT_EQ(symbologiePour(code), Symbologie::Code128) << code;
    }
    EXPECT_FALSE(estEan13Valide(QString::fromUtf16(u"400638133393１"))); // a full-width digit is no ASCII digit
    EXPECT_THROW(cleEan13("40063813339"), std::invalid_argument);
    EXPECT_THROW(cleEan13("40063813339x"), std::invalid_argument);
}

TEST(CodesBarres, InternalCodeRejectsHighBytesAndCollisions)
{
    // 255 and 250 are drawn again; the first code collides and a second one is drawn.
    std::deque<std::uint8_t> octets = {255, 250, 10, 21, 32, 43, 54, 65, 76, 87, 98, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const SourceOctets source = [&] {
        const std::uint8_t o = octets.front();
        octets.pop_front();
        return o;
    };
    EXPECT_EQ(genererCodeInterne({"2001234567893"}, source), "2011111111118");
    EXPECT_TRUE(octets.empty());

    octets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 249};
    EXPECT_EQ(genererCodeInterne({}, source), "2012345678996");

    QSet<QString> existants = {"2000000000008"};
    for (int i = 0; i < 200; ++i) {
        const QString code = genererCodeInterne(existants);
        ASSERT_TRUE(code.startsWith("20")) << code.toStdString();
        ASSERT_TRUE(estEan13Valide(code)) << code.toStdString();
        ASSERT_FALSE(existants.contains(code)) << code.toStdString();
        existants.insert(code);
    }
}

TEST(CodesBarres, DotWidthByModuleCount)
{
    struct Cas {
        int modules;
        QStringList traits; // the first and last one-module bars
    };
    const Cas cas[] = {
        {108, {"30-33", "351-354"}},  // 3 dots a module, from dot 30
        {109, {"83-85", "299-301"}},  // 2 dots, 218 dots from 83
        {172, {"20-22", "362-364"}},
        {173, {"105-106", "277-278"}}, // 1 dot
        {400, {"0-1", "383-384"}},    // offset −8: modules 8 and 391 are the edge dots
    };
    for (const Cas &c : cas) {
        const int premier = c.modules == 400 ? 8 : 0;
        const int dernier = c.modules == 400 ? 391 : c.modules - 1;
        const QByteArray raster = rasterCodeBarre(barres(c.modules, {premier, dernier}));
        EXPECT_EQ(traits(raster), c.traits) << c.modules;
    }
    // Beyond the paper, bars past either edge are dropped rather than wrapped.
    EXPECT_EQ(traits(rasterCodeBarre(barres(400, {0, 7, 392, 399}))), QStringList{});

    // Elements in other units (a symbol laid out 2.5 units a module): only the module count matters.
    EXPECT_EQ(traits(rasterCodeBarre(barres(4, {0, 3}, 2.5))), (QStringList{"186-189", "195-198"}));
    EXPECT_TRUE(rasterCodeBarre({}).isEmpty());
}

TEST(CodesBarres, Ean13RasterIs285DotsFromDot49)
{
    const QList<ElementCode> elements = elementsCode("4006381333931");
    double etendue = 0;
    for (const ElementCode &e : elements)
        etendue = std::max(etendue, e.gauche + e.largeur);
    EXPECT_EQ(etendue, 95);

    const QByteArray raster = codeBarreRaster("4006381333931");
    ASSERT_EQ(raster.size(), 4328);
    EXPECT_EQ(raster.left(kEntete).toHex(' '), QByteArray("1d 76 30 00 30 00 5a 00"));
    const QByteArray ligne = raster.mid(kEntete, kOctetsParLigne);
    for (int y = 1; y < kHauteurRasterCode; ++y)
        ASSERT_EQ(raster.mid(kEntete + y * kOctetsParLigne, kOctetsParLigne), ligne) << "row " << y;

    const QStringList runs = traits(raster);
    ASSERT_GE(runs.size(), 4);
    // Start guard bar-space-bar of one module each, the end guard finishing on dot 334.
    EXPECT_EQ(runs.mid(0, 2), (QStringList{"49-52", "55-58"}));
    EXPECT_EQ(runs.last(), "331-334");
    EXPECT_EQ(runs.at(runs.size() - 2), "325-328");
}

TEST(CodesBarres, RasterDecodesBackToTheCode)
{
    const QString interne = genererCodeInterne({});
    const QStringList lus = Shared::Scanner::lireCodes(imprime(codeBarreRaster(interne)));
    EXPECT_EQ(lus, QStringList{interne});

    for (const QString code : {QStringLiteral("IMEI-356938035643809"), QStringLiteral("400638133393"),
                               QStringLiteral("4006381333932")}) {
        EXPECT_EQ(symbologiePour(code), Symbologie::Code128);
        EXPECT_EQ(Shared::Scanner::lireCodes(imprime(codeBarreRaster(code))), QStringList{code}) << code.toStdString();
    }
}

TEST(CodesBarres, TextCode128CannotCarryIsRefusedAndAnEmptyCodeGivesNothing)
{
    EXPECT_THROW(codeBarreRaster(QString::fromUtf16(u"Prix 5€")), Core::AppException);
    // A Latin-1 letter would need an escape that some scanners misread: refused too, by name.
    for (const QString code : {QString::fromUtf16(u"CAFÉ-01"), QString::fromUtf16(u"pâte"), QString::fromUtf16(u"N°12")}) {
        EXPECT_THROW(codeBarreRaster(code), Core::AppException) << code.toStdString();
        try {
            elementsCode(code);
            ADD_FAILURE() << code.toStdString() << " was encoded";
        } catch (const Core::AppException &e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf16(u"Ce code ne peut pas être imprimé en code-barres"))) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(elementsCode(QStringLiteral("CAFE-01")).isEmpty());
    EXPECT_TRUE(codeBarreRaster(QString()).isEmpty());
}
