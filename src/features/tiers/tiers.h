#pragma once

// Customers and suppliers as the rest of the application sees them. For now this is the sending
// of the ones recorded on the device, which the synchronisation engine runs in its "clients" step
// before any sale or payment that names them:
//   const int envoyes = co_await ref.read(tiersServiceProvider)->pousserEnAttente(boutiqueId, stop);
#include "data/local/app_database_provider.h"
#include "data/remote/tiers_api.h"
#include "features/tiers/telephone_tier.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Tiers {

class TiersService {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api);

    // Sends each customer or supplier of the shop still waiting for upload, one request each, and
    // answers how many the server took. An account-disabled, unauthorised, time-out or network
    // failure is passed on and the rest wait; any other refusal becomes the record's incident
    // "client" and the next one is tried. `arret` is checked before each request (Async::Cancelled).
    // A record changed while its request was in flight stays waiting.
    QCoro::Task<int> pousserEnAttente(QString boutiqueId, Async::StopToken arret = {});

private:
    QCoro::Task<void> envoyer(Local::LocalTier tier);

    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::TiersApi> _api;
};

inline const State::Provider<std::shared_ptr<TiersService>> tiersServiceProvider{
    [](State::Ref &ref) {
        return std::make_shared<TiersService>(ref.watch(Local::appDatabaseProvider), ref.watch(Remote::tiersApiProvider));
    },
    {.name = QStringLiteral("tiersService")}};

} // namespace Kovalu::Tiers
