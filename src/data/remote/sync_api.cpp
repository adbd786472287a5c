/*
 * Sends the pull and the push as one guarded request each and reads the answer with Json::record
 * after the guard, so a reading failure leaves as it is thrown.
 */
#include "data/remote/sync_api.h"

#include "core/errors/server_error.h"
#include "core/json/json.h"

namespace Kovalu::Remote {

QCoro::Task<Models::SyncPullResponse> SyncApi::pull(QString boutiqueId) const
{
    Requete requete = Requete::get(QStringLiteral("/sync/pull"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<Models::SyncPullResponse>(co_await std::move(appel));
}

QCoro::Task<Models::SyncPushResponse> SyncApi::push(Models::SyncPushRequest requete) const
{
    auto appel = Core::guardDio(_link.envoyer(Requete::post(QStringLiteral("/sync/push"), requete.toJson())));
    co_return Json::record<Models::SyncPushResponse>(co_await std::move(appel));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

// Watches the client's provider, so that a replaced client leads to a new SyncApi instead of one
// holding the old client.
const State::Provider<std::shared_ptr<SyncApi>> syncApiProvider{
    [](State::Ref &ref) { return std::make_shared<SyncApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("syncApi")}};

} // namespace Kovalu::Remote
