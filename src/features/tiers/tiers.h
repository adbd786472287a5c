#pragma once

// Customers and suppliers as the rest of the application sees them: the creation of one on the
// spot, the sending of the ones recorded on the device (the synchronisation engine's "clients"
// step, before any sale or payment that names them), the current shop's lists, the fresh copy of
// a sale's customer, loyalty rewards and telephones.
//   const Local::LocalTier client = co_await ref.read(tiersServiceProvider)->creer(boutiqueId, nom, tel, u"CLIENT"_s);
//   const int envoyes = co_await ref.read(tiersServiceProvider)->pousserEnAttente(boutiqueId, stop);
//   const auto clients = ref.watch(clientsProvider);        // AsyncValue<std::vector<LocalTier>>
#include "data/local/app_database_provider.h"
#include "core/uuid.h"
#include "data/remote/tiers_api.h"
#include "features/tiers/fidelite.h"
#include "features/tiers/telephone_tier.h"
#include "features/tiers/tier_avatar.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Tiers {

class TiersService {
public:
    // Works on `base`, the database it was made with, even after a change of mode.
    // `uuids` draws the identifiers of new records (random ones when none is given).
    TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api,
                 std::shared_ptr<Core::UuidSource> uuids = {});

    // Sends each customer or supplier of the shop still waiting for upload, one request each, and
    // answers how many the server took. An account-disabled, unauthorised, time-out or network
    // failure is passed on and the rest wait; any other refusal becomes the record's incident
    // "client" and the next one is tried. `arret` is checked before each request (Async::Cancelled).
    // A record changed while its request was in flight stays waiting.
    QCoro::Task<int> pousserEnAttente(QString boutiqueId, Async::StopToken arret = {});

    // A new customer or supplier (`type` "CLIENT" or "FOURNISSEUR") with zero balances, stored
    // at once as waiting for upload, then sent. An invalid telephone fails before anything is
    // stored; a conflict from the server deletes the local row and passes on; without network,
    // time-out or an unusable account the local row is returned and sent later; any other refusal
    // becomes the record's incident "client" and the local row is returned.
    QCoro::Task<Local::LocalTier> creer(QString boutiqueId, QString nom, std::optional<QString> telephone, QString type);

private:
    QCoro::Task<void> envoyer(Local::LocalTier tier);

    std::shared_ptr<Local::AppDatabase> _base;
    std::shared_ptr<Remote::TiersApi> _api;
    std::shared_ptr<Core::UuidSource> _uuids;
};

inline const State::Provider<std::shared_ptr<TiersService>> tiersServiceProvider{
    [](State::Ref &ref) {
        return std::make_shared<TiersService>(ref.watch(Local::appDatabaseProvider), ref.watch(Remote::tiersApiProvider),
                                              ref.watch(Core::uuidSourceProvider));
    },
    {.name = QStringLiteral("tiersService")}};

// The chosen customer as stored now: by id, else (its local id replaced meanwhile) the first row of
// the same shop, type and telephone, else the chosen record itself; none when none is chosen.
QCoro::Task<std::optional<Local::LocalTier>> clientActuel(std::shared_ptr<Local::AppDatabase> base,
                                                          std::optional<Local::LocalTier> choisi);

// Refreshes the shop's records of one type from the server, as one exclusive task of the
// synchronisation engine; every failure is ignored and the local rows stay.
QCoro::Task<void> rapatrierTiers(State::ProviderContainer &container, QString boutiqueId, QString type);

// The current shop's records of a type ("CLIENT", "FOURNISSEUR"), live from the local database;
// each build also pulls them once from the server. Empty without a user or a shop.
extern const State::Family<State::StreamProvider<std::vector<Local::LocalTier>>, QString> tiersProvider;

// The first list of the current shop's customers.
extern const State::FutureProvider<std::vector<Local::LocalTier>> clientsProvider;

} // namespace Kovalu::Tiers
