/*
 * Checks how a shop logo becomes an ESC/POS raster: an 8-byte header, then rows of one bit per dot
 * padded to whole bytes. Images are painted in memory and go in directly, as PNG bytes, or through
 * a scripted fetcher, so no network is needed. Scaling, the black threshold and the bit order are
 * tested apart, with images already at the 192 × 160 box size where scaling would blur the result.
 * The cache belongs to no object a test creates, so the tests that fetch use addresses of their
 * own.
 */
#include "shared/impression/logo_ticket.h"

#include "support/test_app.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Impression;
using Kovalu::Testing::await;

namespace {

// ARGB32 keeps the alpha channel, which the transparent cases rely on; a new QImage has undefined
// pixels until it is filled.
QImage uni(int largeur, int hauteur, QColor couleur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(couleur);
    return image;
}

// PNG is lossless and stores alpha, so what the decoder gives back has the same pixels as the
// image painted by the test.
QByteArray png(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// Width in bytes and height in dots, both low byte first: entete(24, 48) ends in 18 00 30 00, for
// 24 × 8 = 192 dots by 48 rows.
QByteArray entete(int octetsParLigne, int lignes)
{
    return QByteArray::fromHex("1D 76 30 00") + char(octetsParLigne & 0xFF) + char(octetsParLigne >> 8)
        + char(lignes & 0xFF) + char(lignes >> 8);
}

// A fetcher that counts its calls and answers what the test scripts.
struct FauxTelechargeur {
    int appels = 0;
    std::function<std::optional<QByteArray>()> reponse;

    // The lambda keeps a pointer to this object, which must outlive the fetch. It reads reponse at
    // call time, so a test can change the answer between two tickets, and it counts before
    // answering, so a fetch that throws is counted too.
    TelechargeurImage seam()
    {
        return [this](const QString &) -> Async::Task<std::optional<QByteArray>> {
            ++appels;
            co_return reponse();
        };
    }
};

} // namespace

TEST(LogoTicket, ScaledToTheBoxHeaderAndRows)
{
    struct Cas {
        int largeur, hauteur;
        const char *entete;
        int octetsParLigne, lignes;
        char octetLigne; // every byte of a black row (the last one with its padding)
    };
    // The factor is the smaller of 192 / width and 160 / height. For 10 × 1000 it is 0.16, giving
    // 1.6 dots rounded to 2; these fill the two high bits of a single byte, hence 0xC0.
    const Cas cas[] = {
        {400, 100, "1D 76 30 00 18 00 30 00", 24, 48, char(0xFF)}, // × 0.48 → 192 × 48
        {50, 50, "1D 76 30 00 14 00 A0 00", 20, 160, char(0xFF)},  // enlarged × 3.2 → 160 × 160
        {1000, 10, "1D 76 30 00 18 00 02 00", 24, 2, char(0xFF)},  // 192 × 2
        {10, 1000, "1D 76 30 00 01 00 A0 00", 1, 160, char(0xC0)}, // 2 × 160: six padding bits 0
        {192, 160, "1D 76 30 00 18 00 A0 00", 24, 160, char(0xFF)},
    };
    for (const Cas &c : cas) {
        const auto raster = LogoTicket::depuisImage(uni(c.largeur, c.hauteur, Qt::black));
        ASSERT_TRUE(raster) << c.largeur << "x" << c.hauteur;
        EXPECT_EQ(raster->left(8).toHex(' '), QByteArray::fromHex(c.entete).toHex(' ')) << c.largeur << "x" << c.hauteur;
        ASSERT_EQ(raster->size(), 8 + c.octetsParLigne * c.lignes) << c.largeur << "x" << c.hauteur;
        EXPECT_EQ(raster->back(), c.octetLigne) << c.largeur << "x" << c.hauteur;
        EXPECT_EQ(raster->mid(8), QByteArray(c.octetsParLigne * c.lignes, c.octetLigne)) << c.largeur << "x" << c.hauteur;
    }
    EXPECT_EQ(LogoTicket::dimensions({400, 100}), QSize(192, 48));
    EXPECT_EQ(LogoTicket::dimensions({10, 1000}), QSize(2, 160));
    // Height is the tighter limit when a square is enlarged, so one dot grows to 160 × 160 and not
    // to 192.
    EXPECT_EQ(LogoTicket::dimensions({1, 1}), QSize(160, 160));
    EXPECT_EQ(LogoTicket::dimensions({5000, 1}), QSize(192, 1)); // a zero-height target is kept at one row
    EXPECT_FALSE(LogoTicket::depuisImage(QImage()));
}

TEST(LogoTicket, LumaThresholdOverWhite)
{
    // Eight stripes of 24 dots (3 bytes each) on an image already at the box size, so that no
    // scaling blurs the colours.
    const QColor couleurs[] = {
        QColor(255, 0, 0),       // luma 76.2: black
        QColor(0, 255, 0),       // 149.7: black
        QColor(0, 0, 255),       // 29.1: black
        QColor(150, 150, 150),   // exactly 150: white
        QColor(149, 149, 149),   // black
        Qt::white,
        Qt::black,
        QColor(0, 0, 0, 0),      // transparent black: drawn over white, so white
    };
    QImage image(192, 160, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter before the image is read. The Source mode writes
        // the colours with their alpha instead of blending them, so the last stripe is stored
        // transparent.
        QPainter p(&image);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < 8; ++i)
            p.fillRect(i * 24, 0, 24, 160, couleurs[i]);
    }
    const auto raster = LogoTicket::depuisImage(image);
    ASSERT_TRUE(raster);
    // A dot is black when its luma is strictly below 150. Pure green gives 0.587 × 255 = 149.7 and
    // must stay black, so the luma cannot be rounded before it is compared.
    const QByteArray ligne = QByteArray::fromHex("FFFFFF FFFFFF FFFFFF 000000 FFFFFF 000000 FFFFFF 000000");
    EXPECT_EQ(raster->mid(8, 24).toHex(' '), ligne.toHex(' '));
    EXPECT_EQ(raster->mid(8), ligne.repeated(160));

    const auto transparent = LogoTicket::depuisImage(uni(300, 300, Qt::transparent));
    ASSERT_TRUE(transparent);
    EXPECT_EQ(transparent->mid(8), QByteArray(20 * 160, '\0'));
}

TEST(LogoTicket, LeftmostDotInTheHighBit)
{
    // 10 × 160 is already at the box size: 2 bytes a row, columns 10..15 are padding.
    QImage image = uni(10, 160, Qt::white);
    for (int y = 0; y < 160; ++y) {
        image.setPixelColor(0, y, Qt::black);
        image.setPixelColor(9, y, Qt::black);
    }
    image.setPixelColor(1, 5, Qt::black);
    const auto raster = LogoTicket::depuisImage(image);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->left(8), entete(2, 160));
    EXPECT_EQ(raster->mid(8, 2).toHex(' '), QByteArray("80 40"));
    // Row 5 starts after the header and five rows of 2 bytes, at offset 18. Columns 0 and 1 give
    // 0x80 + 0x40 = 0xC0, while column 9 is the second bit of the next byte, 0x40.
    EXPECT_EQ(raster->mid(8 + 5 * 2, 2).toHex(' '), QByteArray("c0 40")); // row 5 has columns 0 and 1
}

TEST(LogoTicket, FetchedOnceAndCachedOnlyOnSuccess)
{
    FauxTelechargeur faux;
    const QString adresse = QStringLiteral("https://cdn.example/logos/boutique-1.png");

    faux.reponse = [] { return std::nullopt; }; // unreachable
    EXPECT_FALSE(await(LogoTicket::raster(adresse, faux.seam())));
    faux.reponse = [] { return QByteArray("not an image"); };
    EXPECT_FALSE(await(LogoTicket::raster(adresse, faux.seam())));
    // Even an exception from the fetcher ends as a missing logo: a ticket has to print without its
    // logo rather than fail.
    faux.reponse = []() -> std::optional<QByteArray> { throw std::runtime_error("délai dépassé"); };
    EXPECT_FALSE(await(LogoTicket::raster(adresse, faux.seam())));
    EXPECT_EQ(faux.appels, 3) << "each failed ticket must try again";

    faux.reponse = [] { return png(uni(400, 100, Qt::black)); };
    const auto premier = await(LogoTicket::raster(adresse, faux.seam()));
    ASSERT_TRUE(premier);
    EXPECT_EQ(premier->left(8), entete(24, 48));
    EXPECT_EQ(premier->size(), 8 + 24 * 48);

    faux.reponse = [] { return std::nullopt; };
    // The fetcher now answers nothing, so an equal raster can only come from the cache, and the
    // count stays at 4.
    EXPECT_EQ(await(LogoTicket::raster(adresse, faux.seam())), premier);
    EXPECT_EQ(faux.appels, 4) << "a cached logo is not fetched again";
    // Another address is another logo.
    EXPECT_FALSE(await(LogoTicket::raster(adresse + "?v=2", faux.seam())));
    EXPECT_EQ(faux.appels, 5);
}

TEST(LogoTicket, WithoutAFetcherEveryLogoIsMissing)
{
    EXPECT_FALSE(await(LogoTicket::raster(QStringLiteral("https://cdn.example/logos/sans-telechargeur.png"))));
}

TEST(LogoTicket, DecodedFromPngBytes)
{
    // Transparency has to survive the decoding: black with alpha 0 comes out as blank dots. The 50
    // × 50 image is enlarged to 160 × 160, or 20 bytes a row.
    const auto raster = LogoTicket::depuisOctets(png(uni(50, 50, QColor(0, 0, 0, 0))));
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->left(8), entete(20, 160));
    EXPECT_EQ(raster->mid(8), QByteArray(20 * 160, '\0'));
    EXPECT_FALSE(LogoTicket::depuisOctets(QByteArray()));
}
