/*
 * Sends one described request over HTTP and hands back the decoded JSON answer. The request is
 * recorded first, then its target is put together as encoded bytes, sent and awaited. The body is
 * decoded before the status is looked at, so that an error answer can carry it. Success leaves
 * through co_return, failure as an exception.
 */
#include "loopback_link.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkReply>

#include "core/errors/server_error.h"

namespace Kovalu::Testing {

QCoro::Task<QJsonValue> LoopbackLink::envoyer(Remote::Requete requete)
{
    _envoyees.append(requete);
    const QString chemin = QStringLiteral("/api/v1") + requete.chemin;
    // Joining bytes keeps the path's own percent-encoding and the order of the parameters; a '+'
    // inside a value goes out as %2B.
    QByteArray cible = _base.toEncoded() + chemin.toUtf8();
    QByteArrayList parametres;
    for (const auto &[cle, valeur] : requete.query) {
        parametres.append(QUrl::toPercentEncoding(cle) + '=' + QUrl::toPercentEncoding(valeur));
    }
    if (!parametres.isEmpty()) {
        cible += '?' + parametres.join('&');
    }
    QNetworkRequest http(QUrl::fromEncoded(cible, QUrl::StrictMode));
    http.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    const QByteArray corps = requete.corps ? QJsonDocument(*requete.corps).toJson(QJsonDocument::Compact) : QByteArray();
    QNetworkReply *reponse = _reseau.sendCustomRequest(http, requete.methode, corps);
    co_await reponse;
    // Deletion waits for the event loop, so the reply can still be read below.
    reponse->deleteLater();

    const QByteArray recu = reponse->readAll();
    const QJsonValue decode = recu.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                              : QJsonDocument::fromJson(recu).isArray() ? QJsonValue(QJsonDocument::fromJson(recu).array())
                                                                        : QJsonValue(QJsonDocument::fromJson(recu).object());
    const int statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status comes first because Qt also reports an error for 4xx and 5xx answers; tested the
    // other way round, a 404 would become a ConnectionError.
    if (statut >= 400) {
        Core::HttpFailure echec;
        echec.kind = Core::HttpFailure::Kind::BadResponse;
        echec.status = statut;
        echec.body = decode;
        echec.path = chemin;
        throw echec;
    }
    if (reponse->error() != QNetworkReply::NoError) {
        Core::HttpFailure echec;
        echec.kind = Core::HttpFailure::Kind::ConnectionError;
        echec.path = chemin;
        echec.errorText = reponse->errorString();
        throw echec;
    }
    co_return decode;
}

} // namespace Kovalu::Testing
