#include "shared/images/image_upload_api.h"

#include "core/errors/app_exception.h"
#include "shared/images/image_pipeline.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace Kovalu::Shared::Images {

ImageUploadApi::ImageUploadApi(Envoi envoi) : _envoi(std::move(envoi)) {}

std::unique_ptr<QHttpMultiPart> ImageUploadApi::corps(const QByteArray &octets)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QHttpPart fichier;
    fichier.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"file\"; filename=\"image.jpg\""));
    fichier.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
    fichier.setBody(octets);
    multipart->append(fichier);
    return multipart;
}

QString ImageUploadApi::lireUrl(const QByteArray &reponse)
{
    const QJsonValue url = QJsonDocument::fromJson(reponse).object().value("url");
    if (!url.isString() || url.toString().isEmpty())
        throw Core::AppException(Core::AppException::Kind::Server,
                                 QStringLiteral("Le serveur n’a pas rendu l’adresse de l’image."));
    return url.toString();
}

QCoro::Task<QString> ImageUploadApi::uploadImage(QByteArray octets, QString kind)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("kind"), kind);
    const QByteArray reponse = co_await _envoi(QString::fromLatin1(kChemin), query, corps(octets));
    co_return lireUrl(reponse);
}

QCoro::Task<QString> ImageUploadApi::uploadFichier(QString chemin, QString kind)
{
    const QByteArray octets = ImagePipeline::compressSquare(ImagePipeline::lireFichier(chemin));
    co_return co_await uploadImage(octets, kind);
}

ImageUploadApi::Envoi ImageUploadApi::envoiDirect(QNetworkAccessManager *reseau, QUrl base,
                                                  std::function<QString()> jeton)
{
    return [reseau, base, jeton](QString chemin, QUrlQuery query,
                                 std::unique_ptr<QHttpMultiPart> corps) -> QCoro::Task<QByteArray> {
        QUrl url = base;
        url.setPath(base.path() + chemin);
        url.setQuery(query);
        QNetworkRequest requete(url);
        requete.setRawHeader("Accept", "application/json");
        if (jeton) {
            const QString t = jeton();
            if (!t.isEmpty())
                requete.setRawHeader("Authorization", "Bearer " + t.toUtf8());
        }
        requete.setTransferTimeout(60000);
        QNetworkReply *reponse = reseau->post(requete, corps.get());
        corps.release()->setParent(reponse); // the form must live until the reply is done
        co_await qCoro(reponse).waitForFinished();
        reponse->deleteLater();
        const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reponse->error() != QNetworkReply::NoError && statut == 0)
            throw Core::AppException(Core::AppException::Kind::Network);
        if (statut >= 400)
            throw Core::AppException(Core::AppException::Kind::Server);
        co_return reponse->readAll();
    };
}

} // namespace Kovalu::Shared::Images
