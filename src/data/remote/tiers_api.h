#pragma once

// Customers and suppliers under "/tiers/": list, creation, change, deletion and payments.
// Unguarded: failures reach the caller as the raw Http::Error, whose status the
// synchronisation engine reads (409 for a record the server already has).
//   const auto clients = co_await tiers.listTousTiers(boutiqueId, TierModel::kClient); // .elements, .complete
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QString>

#include "data/models/paiement_tier.h"
#include "data/models/tier_model.h"
#include "core/network/dio_provider.h"
#include "data/remote/paging.h"
#include "data/remote/server_link.h"

namespace Kovalu::Remote {

class TiersApi {
public:
    static constexpr int kTaillePage = 200;
    // 500 pages of 200 accounts: far beyond any business, small enough to bound a runaway server.
    static constexpr int kMaxPages = 500;

    explicit TiersApi(std::shared_ptr<Http::HttpClient> http) : _link(std::move(http)) {}

    // One page of at most 200 accounts.
    QCoro::Task<QList<Models::TierModel>> listTiers(QString boutiqueId, int offset = 0,
                                                    std::optional<QString> telephone = std::nullopt,
                                                    std::optional<QString> typeTiers = std::nullopt) const;
    // Every page while pages come back full (see paging.h for the guards and when the list is
    // incomplete); a failed page fails the whole call.
    QCoro::Task<ListePaginee<Models::TierModel>> listTousTiers(QString boutiqueId,
                                                               std::optional<QString> typeTiers = std::nullopt) const;
    QCoro::Task<Models::TierModel> createTier(Models::TierCreateRequest requete) const;
    // A record the server already has: its name and number changed there.
    QCoro::Task<Models::TierModel> updateTier(QString id, Models::TierUpdateRequest requete) const;
    QCoro::Task<void> deleteTier(QString id) const;
    // The record's payments the server holds, as it orders them.
    QCoro::Task<QList<Models::PaiementTier>> listerPaiements(QString id) const;
    // The account with its new balance and the amount the server applied.
    QCoro::Task<Models::TierModel> enregistrerPaiement(QString id, Models::PaiementTierRequest requete) const;

private:
    ServerLink _link;
};

extern const State::Provider<std::shared_ptr<TiersApi>> tiersApiProvider;

} // namespace Kovalu::Remote
