/*
 * Fetches two dashboard views as raw JSON objects, leaving their keys to the caller. Both calls
 * differ only in path and share lire, which adds the granularity and sends under Core::guardDio.
 */
#include "data/remote/dashboard_api.h"

#include "core/errors/server_error.h"
#include "core/json/json.h"

namespace Kovalu::Remote {

QCoro::Task<QJsonObject> DashboardApi::consolide(QString granularite) const
{
    return lire(QStringLiteral("/dashboard/consolide"), std::move(granularite));
}

QCoro::Task<QJsonObject> DashboardApi::tendances(QString granularite) const
{
    return lire(QStringLiteral("/dashboard/tendances"), std::move(granularite));
}

// granularite is sent unchecked, so its accepted values are the server's concern. Json::objet runs
// outside the guard, after the answer has arrived.
QCoro::Task<QJsonObject> DashboardApi::lire(QString chemin, QString granularite) const
{
    Requete envoi = Requete::get(std::move(chemin));
    envoi.avec(QStringLiteral("granularite"), std::move(granularite));
    auto appel = Core::guardDio(_link.envoyer(std::move(envoi)));
    const QJsonValue reponse = co_await std::move(appel);
    co_return Json::objet(reponse);
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<DashboardApi>> dashboardApiProvider{
    [](State::Ref &ref) { return std::make_shared<DashboardApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("dashboardApi")}};

} // namespace Kovalu::Remote
