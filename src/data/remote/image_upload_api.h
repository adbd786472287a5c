#pragma once

// Upload of a photo or a logo: one multipart POST to "/uploads/image" through the shared server
// client (bearer token, refused in training mode); the server answers with the address of the
// stored image. Forms keep picked bytes and upload them when they are saved.
//   auto api = ref.read(imageUploadApiProvider);
//   const QString url = co_await guardDio(api->uploadImage(octets, ImageUploadApi::kProduits));
// Transport failures reach the caller unchanged, as the client raised them; the caller maps them.
#include "framework/http/http_client.h"
#include "framework/state/state.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

namespace Kovalu::Remote {

class ImageUploadApi {
public:
    static constexpr auto kChemin = "/uploads/image";
    static constexpr auto kProduits = "produits";
    static constexpr auto kLogos = "logos";

    explicit ImageUploadApi(std::shared_ptr<Http::HttpClient> client);

    QCoro::Task<QString> uploadImage(QByteArray octets, QString kind);
    // The request as sent: field "file", file name "image.jpg", type image/jpeg, query "kind".
    static Http::HttpRequest requete(const QByteArray &octets, const QString &kind);
    // The "url" text of the answer; anything else throws an AppException.
    static QString lireUrl(const QByteArray &reponse);

private:
    std::shared_ptr<Http::HttpClient> _client;
};

extern const State::Provider<std::shared_ptr<ImageUploadApi>> imageUploadApiProvider;

} // namespace Kovalu::Remote
