/*
 * Turns a picked file or a camera shot into the compressed square that is uploaded.
 * pickCropCompress() leads the way: lireFichier() or limiter() checks and shrinks the bytes, the
 * crop screen returns the chosen part and compressSquare() encodes it. The steps hand encoded
 * bytes to one another and decode them again, sharing no state. Abandoned steps give nothing,
 * while unreadable input throws an AppException that pickCropCompress() shows to the user.
 */
#include "shared/images/image_pipeline.h"

#include "core/errors/app_exception.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_snackbar.h"
#include "shared/images/image_crop_screen.h"
#include "shared/images/prise_photo.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QWidget>

namespace Kovalu::Shared::Images {

namespace {

constexpr qint64 kTailleFichierMax = 40 * 1024 * 1024;

// Gives a null image when the bytes cannot be read. The rotation is applied here, so sizes and
// crop zones elsewhere refer to the upright picture.
QImage decoder(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    QImageReader lecteur(&tampon);
    lecteur.setAutoTransform(true); // camera photos carry their orientation in EXIF
    return lecteur.read();
}

// Shrinks only, never enlarges: with a limit of 2000, 4000 x 3000 becomes 2000 x 1500 and 800 x
// 600 is returned as it is.
QImage dansLaLimite(const QImage &image, int cote)
{
    if (image.width() <= cote && image.height() <= cote)
        return image;
    return image.scaled(cote, cote, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QByteArray ImagePipeline::encoderJpeg(const QImage &image, int qualite)
{
    // JPEG has no alpha: lay transparent parts over white rather than black.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter p(&opaque);
        p.drawImage(0, 0, image);
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    if (!opaque.save(&tampon, "JPEG", qualite))
        return {};
    return octets;
}

QByteArray ImagePipeline::limiter(const QByteArray &octets)
{
    const QImage image = decoder(octets);
    if (image.isNull())
        throw Core::AppException(Core::AppException::Kind::Unknown, kMessageNonImage);
    // Small enough images keep their original bytes, which spares them a lossy encoding and keeps
    // their transparency.
    if (image.width() <= kCotePrise && image.height() <= kCotePrise)
        return octets;
    return encoderJpeg(dansLaLimite(image, kCotePrise), kQualitePrise);
}

QByteArray ImagePipeline::lireFichier(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw Core::AppException(Core::AppException::Kind::Unknown, kMessageFichierIllisible);
    // Tested before readAll(), so that an oversized file is never loaded into memory.
    if (fichier.size() > kTailleFichierMax)
        throw Core::AppException(Core::AppException::Kind::Unknown,
                                 QStringLiteral("Cette image est trop lourde (plus de 40 Mo)."));
    return limiter(fichier.readAll());
}

QByteArray ImagePipeline::compressSquare(const QByteArray &octets)
{
    const QImage image = decoder(octets);
    if (image.isNull())
        return octets;
    // For 1600 x 1200 the side is 1200 and the cut starts at (200, 0); the square is then reduced
    // to 1024.
    const int cote = std::min(image.width(), image.height());
    const QImage carre = image.copy((image.width() - cote) / 2, (image.height() - cote) / 2, cote, cote);
    const QByteArray jpeg = encoderJpeg(dansLaLimite(carre, kCoteEnvoi), kQualiteEnvoi);
    return jpeg.isEmpty() ? octets : jpeg;
}

std::optional<QByteArray> ImagePipeline::recadrer(const QByteArray &octets, const QRect &zone)
{
    const QImage image = decoder(octets);
    // Clamps the zone to the image: in a 1000 x 800 image, a 500 x 500 zone at (900, 0) leaves 100
    // x 500, no longer a square.
    const QRect dedans = zone.intersected(image.rect());
    if (image.isNull() || dedans.isEmpty())
        return std::nullopt;
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    if (!image.copy(dedans).save(&tampon, "PNG"))
        return std::nullopt;
    return png;
}

QCoro::Task<std::optional<QByteArray>> ImagePipeline::pickCropCompress(QWidget *contexte, SourceImage source,
                                                                       Platform::FileDialogs &dialogues)
{
    // The widget may be destroyed during a wait, so the token is tested before `contexte` is used
    // again, for the error message and for the crop screen.
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    QByteArray octets;
    try {
        if (source == SourceImage::galerie) {
            const auto chemin = dialogues.openFile(contexte, QStringLiteral("Choisir une photo"),
                                                   {QStringLiteral("Images (*.jpg *.jpeg *.png *.webp *.bmp)")});
            if (!chemin)
                co_return std::nullopt;
            octets = lireFichier(*chemin);
        } else {
            auto photo = co_await PrisePhoto::prendre(contexte);
            if (!photo)
                co_return std::nullopt;
            octets = limiter(*photo);
        }
    } catch (const Core::AppException &erreur) {
        if (!stop.stopRequested())
            AppSnackbar::error(contexte, erreur.message());
        co_return std::nullopt;
    }
    if (stop.stopRequested())
        co_return std::nullopt;
    const auto recadre = co_await ImageCropScreen::ouvrir(contexte, octets);
    if (!recadre)
        co_return std::nullopt;
    // Needs no stop test, as the widget is not used any more; the caller tests its own token.
    co_return compressSquare(*recadre);
}

} // namespace Kovalu::Shared::Images
