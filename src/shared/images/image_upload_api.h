#pragma once

// Upload of a photo or a logo: one multipart POST to "/uploads/image"; the server answers with
// the address of the stored image. Forms keep picked bytes and upload them when they are saved.
//   ImageUploadApi api(envoi);                      // envoi: the shared server client's post
//   const QString url = co_await api.uploadImage(octets, ImageUploadApi::kProduits);
// Transport failures reach the caller unchanged, as the server client raised them.
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QHttpMultiPart;
class QNetworkAccessManager;

namespace Kovalu::Shared::Images {

class ImageUploadApi {
public:
    static constexpr auto kChemin = "/uploads/image";
    static constexpr auto kProduits = "produits";
    static constexpr auto kLogos = "logos";

    // Sends `corps` as a POST to the base address + `chemin` with `query` and gives the answer's
    // body. The server client base provides it (bearer token, training-mode block, error mapping).
    using Envoi = std::function<QCoro::Task<QByteArray>(QString chemin, QUrlQuery query,
                                                        std::unique_ptr<QHttpMultiPart> corps)>;

    explicit ImageUploadApi(Envoi envoi);

    QCoro::Task<QString> uploadImage(QByteArray octets, QString kind);
    // A file straight from the disk (a logo without cropping): read, brought to a compressed
    // square, then uploaded. A file that is no image throws before anything is sent.
    QCoro::Task<QString> uploadFichier(QString chemin, QString kind);

    // The form: one field "file", file name "image.jpg", type image/jpeg.
    static std::unique_ptr<QHttpMultiPart> corps(const QByteArray &octets);
    // The "url" text of the answer; anything else throws an AppException.
    static QString lireUrl(const QByteArray &reponse);

    // A plain sender over `reseau`, used until the shared server client offers multipart posts.
    static Envoi envoiDirect(QNetworkAccessManager *reseau, QUrl base, std::function<QString()> jeton);

private:
    Envoi _envoi;
};

} // namespace Kovalu::Shared::Images
