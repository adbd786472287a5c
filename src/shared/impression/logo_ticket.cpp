/*
 * Turns a shop logo into the bytes a thermal printer draws, and keeps the result per address.
 * raster() looks in the cache, then awaits the fetcher, and hands the bytes to depuisOctets(),
 * which decodes them and passes the image to depuisImage() for scaling, flattening on white and
 * packing into bits. The cache and the fetcher are function-local statics shared by the whole
 * process. Only a successful conversion is stored.
 */
#include "shared/impression/logo_ticket.h"

#include <QBuffer>
#include <QDebug>
#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kovalu::Shared::Impression {

namespace {

// Address → raster command. Lives as long as the process and is never emptied: a shop changes
// its logo rarely, and a new logo comes with a new address.
QHash<QString, QByteArray> &cache()
{
    static QHash<QString, QByteArray> logos;
    return logos;
}

TelechargeurImage &telechargeurDuProcessus()
{
    static TelechargeurImage telecharger;
    return telecharger;
}

int arrondiBorne(double valeur, int maximum)
{
    // The lower bound keeps a very flat image from losing a side: 1000 × 2 has scale 0.192, so its
    // height of 0.384 rounds to 0 and is raised to 1.
    return std::clamp(int(std::floor(valeur + 0.5)), 1, maximum);
}

} // namespace

QSize LogoTicket::dimensions(QSize image)
{
    // The smaller ratio wins so that both sides fit: 400 × 100 gives min(0.48, 1.6) = 0.48, hence
    // 192 × 48. Both sides must be above zero, as they are divisors here.
    const double echelle = std::min(double(kLargeurMax) / image.width(), double(kHauteurMax) / image.height());
    return {arrondiBorne(image.width() * echelle, kLargeurMax), arrondiBorne(image.height() * echelle, kHauteurMax)};
}

std::optional<QByteArray> LogoTicket::depuisImage(const QImage &image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    const QSize taille = dimensions(image.size());
    const QImage ajustee = image.size() == taille
        ? image
        : image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage surBlanc(taille, QImage::Format_RGB32);
    surBlanc.fill(Qt::white);
    QPainter peintre(&surBlanc);
    if (!peintre.isActive())
        return std::nullopt;
    peintre.drawImage(0, 0, ajustee);
    peintre.end();

    const int largeur = taille.width();
    const int hauteur = taille.height();
    // Rows are padded to whole bytes: 100 dots take 13 bytes, and the last 4 bits stay blank.
    const int octetsParLigne = (largeur + 7) / 8;
    QByteArray raster;
    raster.reserve(8 + octetsParLigne * hauteur);
    // The explicit length keeps the fourth byte, a zero at which a plain C string would end.
    raster.append("\x1D\x76\x30\x00", 4);
    raster.append(char(octetsParLigne & 0xFF)).append(char(octetsParLigne >> 8));
    raster.append(char(hauteur & 0xFF)).append(char(hauteur >> 8));
    for (int y = 0; y < hauteur; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(surBlanc.constScanLine(y));
        // The leftmost dot is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        QByteArray ligne(octetsParLigne, '\0');
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = pixels[x];
            // 0.299 R + 0.587 G + 0.114 B < 150, in thousandths so that a grey of 150 is exactly on the line.
            if (299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p) < 150'000)
                ligne[x / 8] = char(uchar(ligne[x / 8]) | (0x80 >> (x % 8)));
        }
        raster.append(ligne);
    }
    return raster;
}

std::optional<QByteArray> LogoTicket::depuisOctets(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    QImageReader lecteur(&tampon);
    const QSize encodee = lecteur.size();
    // When the size is known before decoding, the reader scales while it reads. Otherwise
    // depuisImage() does the scaling.
    if (encodee.isValid() && !encodee.isEmpty())
        lecteur.setScaledSize(dimensions(encodee));
    return depuisImage(lecteur.read());
}

Async::Task<std::optional<QByteArray>> LogoTicket::raster(QString adresse)
{
    // Named locals: g++ 12 may destroy temporaries of a co_await expression twice.
    TelechargeurImage telecharger = telechargeurDuProcessus();
    auto tache = raster(std::move(adresse), std::move(telecharger));
    co_return co_await std::move(tache);
}

Async::Task<std::optional<QByteArray>> LogoTicket::raster(QString adresse, TelechargeurImage telecharger)
{
    if (const auto trouve = cache().constFind(adresse); trouve != cache().constEnd())
        co_return *trouve;
    if (!telecharger)
        co_return std::nullopt;
    std::optional<QByteArray> octets;
    try {
        // The fetcher gets a reference to adresse, which stays valid during the wait because this
        // coroutine holds its own copy.
        auto telechargement = telecharger(adresse);
        octets = co_await std::move(telechargement);
    } catch (const std::exception &e) {
        qDebug() << "Logo du ticket indisponible :" << adresse << e.what();
        co_return std::nullopt;
    }
    if (!octets)
        co_return std::nullopt;
    auto raster = depuisOctets(*octets);
    if (raster)
        cache().insert(adresse, *raster);
    co_return raster;
}

void LogoTicket::definirTelechargeur(TelechargeurImage telecharger)
{
    telechargeurDuProcessus() = std::move(telecharger);
}

} // namespace Kovalu::Shared::Impression
