#pragma once

// The one seam between the resource clients and the shared server client: a request described
// as data (method, path after "/api/v1", query in order, JSON body), sent as exactly one
// Http::HttpRequest on the client that dioProvider holds. Clients build `Requete` values and read
// the decoded answer; headers, token, time-outs, the training-mode refusal and the expired-session
// step all belong to that shared client.
//   ServerLink link(ref.watch(Core::dioProvider));
//   Requete r = Requete::get(u"/tiers/"_s);
//   r.avec(u"boutique_id"_s, id);
//   const QJsonValue body = co_await link.envoyer(std::move(r));
// A failure of the HTTP layer comes out of `envoyer` unchanged, as an Http::Error (kind, status,
// body, path); guarded clients turn it into an `AppException` with `Core::guardDio`.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <utility>

#include "framework/http/http_client.h"

namespace Kovalu::Remote {

struct Requete {
    QByteArray methode;
    QString chemin; // already percent-encoded where it holds identifiers
    QList<std::pair<QString, QString>> query;
    std::optional<QJsonObject> corps; // none: the request has no body
    bool renvoyable = true;           // false: never sent twice by the HTTP layer (Http::HttpRequest::resendOnDrop)

    static Requete get(QString chemin) { return {"GET", std::move(chemin), {}, std::nullopt}; }
    static Requete post(QString chemin, std::optional<QJsonObject> corps = std::nullopt)
    {
        return {"POST", std::move(chemin), {}, std::move(corps)};
    }
    static Requete put(QString chemin, QJsonObject corps) { return {"PUT", std::move(chemin), {}, std::move(corps)}; }
    static Requete patch(QString chemin, QJsonObject corps) { return {"PATCH", std::move(chemin), {}, std::move(corps)}; }
    static Requete del(QString chemin) { return {"DELETE", std::move(chemin), {}, std::nullopt}; }

    // Appends a query parameter; an absent optional value adds nothing. Mutates in place rather
    // than chaining on temporaries: g++ 12 destroys such temporaries twice inside coroutines.
    Requete &avec(QString cle, QString valeur)
    {
        query.append({std::move(cle), std::move(valeur)});
        return *this;
    }
    Requete &avec(QString cle, const std::optional<QString> &valeur)
    {
        if (valeur) {
            query.append({std::move(cle), *valeur});
        }
        return *this;
    }

    // The same request for the HTTP layer: method, path, query and body one to one.
    Http::HttpRequest versHttp() const;

    bool operator==(const Requete &) const = default;
};

class ServerLink {
public:
    explicit ServerLink(std::shared_ptr<Http::HttpClient> http) : _http(std::move(http)) {}

    // Sends one request and gives the decoded answer: undefined when the answer has no body; a
    // body that is not JSON fails as a reading error (Json::corps).
    // The task holds the shared client until the answer is in, so a call under way completes
    // even when the client object that started it has been rebuilt and dropped.
    QCoro::Task<QJsonValue> envoyer(Requete requete) const;
    // The same, giving the answer as it came: for the readers that must see how a number was
    // written, which the decoded JSON no longer tells (3.0 decodes as the integer 3).
    QCoro::Task<Http::HttpResponse> envoyerBrut(Requete requete) const;

private:
    std::shared_ptr<Http::HttpClient> _http;
};

} // namespace Kovalu::Remote
