#pragma once

// The road of a photo from the user to the upload: pick a file (or take a photo), let the user
// crop it to a square, compress it.
//   auto octets = co_await ImagePipeline::pickCropCompress(this, SourceImage::galerie, dialogues);
//   if (octets) _nouvellePhoto = *octets;   // uploaded when the form is saved
// Every step that the user abandons ends the road with nothing.
#include "platform/file_dialogs.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QRect>

#include <optional>

class QWidget;

namespace Kovalu::Shared::Images {

enum class SourceImage { camera, galerie };

class ImagePipeline {
public:
    // A picked image is brought to at most this side, as the platform pickers do, at this quality.
    static constexpr int kCotePrise = 2000;
    static constexpr int kQualitePrise = 90;
    // What is uploaded: a square JPEG of at most this side.
    static constexpr int kCoteEnvoi = 1024;
    static constexpr int kQualiteEnvoi = 82;

    static constexpr auto kMessageNonImage =
        "Ce fichier n’est pas une image lisible. Choisissez une photo JPEG, PNG ou WebP.";
    static constexpr auto kMessageFichierIllisible = "Impossible de lire ce fichier.";

    // Bytes of an image file, brought within kCotePrise; an unreadable file or one that is not an
    // image throws an AppException with a French message.
    static QByteArray lireFichier(const QString &chemin);
    // The same for bytes already in memory (a camera capture).
    static QByteArray limiter(const QByteArray &octets);

    // The centre square cropped, brought within kCoteEnvoi, JPEG; the bytes unchanged when they
    // cannot be decoded or encoded.
    static QByteArray compressSquare(const QByteArray &octets);
    // `zone` (in the image's pixels) cut out as a lossless PNG; nothing when it is empty or the
    // bytes are no image.
    static std::optional<QByteArray> recadrer(const QByteArray &octets, const QRect &zone);

    static QCoro::Task<std::optional<QByteArray>> pickCropCompress(QWidget *contexte, SourceImage source,
                                                                   Platform::FileDialogs &dialogues);

    static QByteArray encoderJpeg(const QImage &image, int qualite);
};

} // namespace Kovalu::Shared::Images
