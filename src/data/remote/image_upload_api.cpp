/*
 * Sends image bytes as a multipart request and returns the address found in the answer. Building
 * the request and reading the answer are static steps that need no client; the coroutine between
 * them only joins the two around the send.
 */
#include "data/remote/image_upload_api.h"

#include "core/errors/app_exception.h"
#include "core/network/dio_provider.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Kovalu::Remote {

ImageUploadApi::ImageUploadApi(std::shared_ptr<Http::HttpClient> client) : _client(std::move(client)) {}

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
    // Text that is not JSON, or not a JSON object, gives an empty object here, so the missing
    // "url" ends in the same exception as an empty one.
    const QJsonValue url = QJsonDocument::fromJson(reponse).object().value("url");
    if (!url.isString() || url.toString().isEmpty())
        throw Core::AppException(Core::AppException::Kind::Server,
                                 QStringLiteral("Le serveur n’a pas rendu l’adresse de l’image."));
    return url.toString();
}

QCoro::Task<QString> ImageUploadApi::uploadImage(QByteArray octets, QString kind)
{
    const Http::HttpResponse reponse = co_await _client->send(requete(octets, kind));
    co_return lireUrl(reponse.body);
}

const State::Provider<std::shared_ptr<ImageUploadApi>> imageUploadApiProvider{
    [](State::Ref &ref) { return std::make_shared<ImageUploadApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("imageUploadApi")}};

} // namespace Kovalu::Remote
