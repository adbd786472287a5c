#pragma once

// The two bulk calls of the synchronisation engine: the pull of a shop's catalogue and the push of
// waiting records. Guarded: failures arrive as Core::AppException kinds, with the server's status.
// An answer that is not the expected JSON fails as Json::JsonFormatError, never as an empty answer:
// an empty catalogue would make the merge delete every synchronised product of the shop.
//   const auto catalogue = co_await api.pull(boutiqueId);
//   const auto reponse = co_await api.push(requete); // one kind of record per request
#include <memory>

#include <QCoroTask>
#include <QString>

#include "core/network/dio_provider.h"
#include "data/models/sync_pull_response.h"
#include "data/models/sync_push_request.h"
#include "data/models/sync_push_response.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

class SyncApi {
public:
    explicit SyncApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // GET "/sync/pull?boutique_id=…".
    QCoro::Task<Models::SyncPullResponse> pull(QString boutiqueId) const;
    // POST "/sync/push" with the request's body.
    QCoro::Task<Models::SyncPushResponse> push(Models::SyncPushRequest requete) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<SyncApi>> syncApiProvider;

} // namespace Kovalu::Remote
