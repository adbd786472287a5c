#include "data/remote/server_link.h"

#include "core/json/json.h"

namespace Kovalu::Remote {

namespace {

QCoro::Task<Http::HttpResponse> transmettre(std::shared_ptr<Http::HttpClient> http, Http::HttpRequest requete)
{
    // The call is made before the co_await: g++ 12 destroys twice the temporaries of an await
    // expression, the callee's by-value arguments included. Every client keeps to this form.
    auto appel = http->send(std::move(requete));
    co_return co_await std::move(appel);
}

QCoro::Task<QJsonValue> decoder(QCoro::Task<Http::HttpResponse> envoi)
{
    const Http::HttpResponse reponse = co_await std::move(envoi);
    co_return Json::corps(reponse);
}

} // namespace

Http::HttpRequest Requete::versHttp() const
{
    Http::HttpRequest requete{.method = methode, .path = chemin, .resendOnDrop = renvoyable};
    for (const auto &[cle, valeur] : query) {
        requete.query.append({cle, valeur});
    }
    if (corps) {
        requete.setJson(*corps);
    }
    return requete;
}

QCoro::Task<QJsonValue> ServerLink::envoyer(Requete requete) const
{
    return decoder(transmettre(_http, requete.versHttp()));
}

QCoro::Task<Http::HttpResponse> ServerLink::envoyerBrut(Requete requete) const
{
    return transmettre(_http, requete.versHttp());
}

} // namespace Kovalu::Remote
