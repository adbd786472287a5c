#pragma once

// The owner's figures under "/dashboard/": the consolidated figures of every shop and the sales
// trends, for a period code ("jour", "semaine", "mois") sent as `granularite`. Guarded: failures
// of the HTTP layer arrive as Core::AppException kinds; an answer that is not a JSON object is a
// Json::JsonFormatError.
//   const QJsonObject chiffres = co_await api->consolide(u"mois"_s);
#include "core/network/dio_provider.h"
#include "data/remote/server_link.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <memory>

namespace Kovalu::Remote {

class DashboardApi {
public:
    explicit DashboardApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    QCoro::Task<QJsonObject> consolide(QString granularite) const;
    QCoro::Task<QJsonObject> tendances(QString granularite) const;

private:
    QCoro::Task<QJsonObject> lire(QString chemin, QString granularite) const;

    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<DashboardApi>> dashboardApiProvider;

} // namespace Kovalu::Remote
