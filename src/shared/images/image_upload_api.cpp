/*
 * Uploads a photo and returns the address the server gave it. uploadFichier() prepares a file from
 * the disk and passes it to uploadImage(), which builds the request with requete(), waits for the
 * client and reads the answer with lireUrl().
 */
#include "shared/images/image_upload_api.h"

#include "core/errors/app_exception.h"
#include "core/network/dio_provider.h"
#include "shared/images/image_pipeline.h"
#include "shared/images/media_url.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Kovalu::Shared::Images {

ImageUploadApi::ImageUploadApi(std::shared_ptr<Http::HttpClient> client) : _client(std::move(client)) {}

// The part is always announced as a JPEG named image.jpg; the bytes are not examined here.
Http::HttpRequest ImageUploadApi::requete(const QByteArray &octets, const QString &kind)
{
    Http::HttpRequest r;
    r.method = "POST";
    r.path = QString::fromLatin1(kChemin);
    r.query = {{QStringLiteral("kind"), kind}};
    r.multipart = {{.name = "file", .data = octets, .fileName = QStringLiteral("image.jpg"), .contentType = "image/jpeg"}};
    return r;
}

QString ImageUploadApi::lireUrl(const QByteArray &reponse)
{
    // An answer that is not JSON, or not an object, yields an undefined value and so ends in the
    // same exception as a missing url.
    const QJsonValue url = QJsonDocument::fromJson(reponse).object().value("url");
    if (!url.isString() || url.toString().isEmpty())
        throw Core::AppException(Core::AppException::Kind::Server,
                                 QStringLiteral("Le serveur n’a pas rendu l’adresse de l’image."));
    return url.toString();
}

// Both arguments are taken by value, so they live in the coroutine's frame for the whole wait.
QCoro::Task<QString> ImageUploadApi::uploadImage(QByteArray octets, QString kind)
{
    const Http::HttpResponse reponse = co_await _client->send(requete(octets, kind));
    co_return lireUrl(reponse.body);
}

QCoro::Task<QString> ImageUploadApi::uploadFichier(QString chemin, QString kind)
{
    // Reading and compressing run before the request is built, so a bad file throws with nothing
    // sent.
    const QByteArray octets = ImagePipeline::compressSquare(ImagePipeline::lireFichier(chemin));
    co_return co_await uploadImage(octets, kind);
}

const State::Provider<std::shared_ptr<ImageUploadApi>> imageUploadApiProvider{
    [](State::Ref &ref) { return std::make_shared<ImageUploadApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("imageUploadApi")}};

// The desktop application is loaded from a file, which has no origin: the fallback is empty.
const State::Provider<QString> apiOriginProvider{
    [](State::Ref &ref) { return originForBase(ref.watch(Core::dioProvider)->options().baseUrl.toString(), QString()); },
    {.name = QStringLiteral("apiOrigin")}};

} // namespace Kovalu::Shared::Images
