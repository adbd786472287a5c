/*
 * Downloads a logo, shrinks it when it is wider than wanted and returns it decoded. logoPdf()
 * fetches the bytes, passes them to reduireImagePng() and falls back on the download itself when
 * that gives nothing. A failed download or decoding ends in an empty result.
 */
#include "shared/documents/logo_pdf.h"

#include "shared/images/telecharger_image.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace Kovalu::Shared::Documents {

namespace {

// Rounds half up, then keeps the result between 1 and `maximum`: a 2000 × 2 image reduced to 400
// wide has a computed height of 0.4, which becomes 1.
int arrondiBorne(double valeur, int maximum)
{
    return std::clamp(int(std::floor(valeur + 0.5)), 1, std::max(1, maximum));
}

} // namespace

std::optional<QByteArray> reduireImagePng(const QByteArray &octets, int largeurMax)
{
    QBuffer source;
    source.setData(octets);
    QImageReader lecteur(&source);
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty() || taille.width() <= largeurMax)
        return std::nullopt;
    const double echelle = double(largeurMax) / taille.width();
    // Set before read(), so that the image is delivered already at its reduced size.
    lecteur.setScaledSize(QSize(arrondiBorne(taille.width() * echelle, taille.width()),
                                arrondiBorne(taille.height() * echelle, taille.height())));
    const QImage image = lecteur.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray png;
    QBuffer cible(&png);
    cible.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&cible, "png");
    if (!ecrivain.write(image))
        return std::nullopt;
    return png;
}

Async::Task<std::optional<QImage>> logoPdf(std::optional<QString> adresse, int largeurMax, Async::Clock &horloge)
{
    if (!adresse || adresse->trimmed().isEmpty())
        co_return std::nullopt;
    QByteArray octets;
    try {
        auto telechargement = Images::telechargerImage(adresse->trimmed(), horloge);
        octets = co_await std::move(telechargement);
    } catch (const std::exception &e) {
        qDebug() << "Logo du document indisponible :" << *adresse << e.what();
        co_return std::nullopt;
    }
    const std::optional<QByteArray> reduit = reduireImagePng(octets, largeurMax);
    const QImage image = QImage::fromData(reduit.value_or(octets));
    if (image.isNull())
        co_return std::nullopt;
    co_return image;
}

} // namespace Kovalu::Shared::Documents
