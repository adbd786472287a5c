#include "shared/images/telecharger_image.h"

#include "core/errors/app_exception.h"
#include "core/liens_externes.h"
#include "framework/async/timeout.h"
#include "framework/http/http_client.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace Kovalu::Shared::Images {

namespace {

// Every download goes through one client, owned by the application: a network manager made per
// download sets up its connections, cache and proxy lookup again each time. A client of its own,
// apart from the server's: logos may sit on any host, and the server's token must not go there.
Http::HttpClient &clientPartage()
{
    static QPointer<Http::HttpClient> partage;
    if (!partage) {
        partage = new Http::HttpClient(Http::HttpOptions{.baseUrl = QUrl()}, QCoreApplication::instance());
        partage->setObjectName(QString::fromLatin1(kClientImages));
    }
    return *partage;
}

Async::Task<QByteArray> charger(QUrl url, Async::StopToken arret)
{
    Http::HttpClient &client = clientPartage();
    Http::HttpRequest requete;
    requete.path = url.toString();
    requete.stop = arret;
    try {
        auto envoi = client.send(std::move(requete));
        const Http::HttpResponse reponse = co_await std::move(envoi);
        co_return reponse.body;
    } catch (const Http::BadResponseError &) {
        throw Core::ServerException(QStringLiteral("L'image n'a pas pu être téléchargée."));
    } catch (const Http::CancelledError &) {
        throw;
    } catch (const std::exception &) {
        throw Core::NetworkException(QStringLiteral("L'image n'a pas pu être téléchargée."));
    }
}

} // namespace

Async::Task<QByteArray> telechargerImage(QString adresse, Async::Clock &horloge)
{
    const QUrl url(adresse.trimmed());
    if (!Core::adresseWeb(url))
        throw Core::NetworkException(QStringLiteral("Adresse d'image invalide."));
    auto travail = [url](Async::StopToken arret) { return charger(url, arret); };
    try {
        auto tache = Async::withTimeout(std::move(travail), kDelaiTelechargementImage, horloge);
        co_return co_await std::move(tache);
    } catch (const Async::TimeoutError &) {
        throw Core::TimeoutException(QStringLiteral("L'image n'est pas arrivée à temps."));
    }
}

} // namespace Kovalu::Shared::Images
