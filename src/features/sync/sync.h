#pragma once

// The synchronisation engine: every record written on the device waits for upload (`synced` = 0)
// until a push pass sends it, shop by shop and in a fixed order of steps, so that no record reaches
// the server before the records it names. Features ask for a push after a local write and never
// wait for it; the pull brings the current shop's catalogue, serial units and movements back.
//   Async::launch(ref.read(syncServiceProvider)->pushPending());          // after a sale
//   const BilanSync bilan = co_await sync->synchroniserMaintenant();      // "envoyer maintenant"
//   toast(messageBilanSync(bilan));
// One pass at a time: a push or a full synchronisation asked for during one runs once more after
// it, never beside it, and pushes and catalogue pulls never overlap (`exclusif`). What nobody waits
// for (a provider's refresh, the network's return) asks with `demanderPasse`, and the pass starts
// through `lanceurPassesProvider`: a test holds those passes and lets them run when it chooses. A pass belongs to the session and the database it
// started with (see passe.h). Watching `syncInitProvider` while a user is signed in starts the
// triggers: a full synchronisation at once, another 2 s after the network comes back, and a push
// every 120 s while records wait.
// The shop's receipt settings travel with it: `receiptConfigProvider` holds the current shop's,
// `enteteBoutique` and `marqueBoutique` make the header documents print from them.
#include "features/sync/etat_synchro_provider.h"
#include "features/sync/receipt_config_notifier.h"
#include "features/sync/recu_config_repository.h"
#include "features/sync/sync_regles.h"
#include "framework/async/serial_chain.h"
#include "framework/async/single_flight.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Sync {

// Starts the passes nobody waits for. The application's starts each at once; a test's holds them.
class LanceurPasses {
public:
    virtual ~LanceurPasses() = default;
    virtual void lancer(std::function<QCoro::Task<void>()> passe);
};

inline const State::Provider<std::shared_ptr<LanceurPasses>> lanceurPassesProvider{
    [](State::Ref &) { return std::make_shared<LanceurPasses>(); }, {.name = QStringLiteral("lanceurPasses")}};

class SyncService {
public:
    static constexpr std::chrono::milliseconds kDelaiRetourReseau{2'000};
    static constexpr std::chrono::milliseconds kPeriodeEnvoi{120'000};

    explicit SyncService(State::ProviderContainer &container);
    virtual ~SyncService() { arreter(); }
    SyncService(const SyncService &) = delete;
    SyncService &operator=(const SyncService &) = delete;

    // Pushes everything that waits and answers how many records the server took in the pass that
    // covered this call: a call during a pass gets the next one. 0 at once in training mode.
    // Fails only outside the steps (the shops with waiting data could not be read).
    virtual QCoro::Task<int> pushPending();
    // pushPending, then pullCatalogue, as one pass: a call during a running one gets the next.
    QCoro::Task<void> syncComplete();
    // A full synchronisation in the background, its failures logged (see lanceurPassesProvider).
    void demanderPasse();
    // The current shop's catalogue, receipt settings and serial units (exclusive), then its
    // movements. Nothing offline, signed out, without shop or in training mode.
    QCoro::Task<void> pullCatalogue();
    QCoro::Task<void> pullMouvements();
    // Push and pull when online, then what is still waiting and the incidents of the shops the
    // user may synchronise. Failures of the push pass on.
    QCoro::Task<BilanSync> synchroniserMaintenant();
    // Runs `tache()` once every task handed in before it has ended, whatever became of them.
    template <typename Fn>
    auto exclusif(Fn tache)
    {
        return _verrou.run(std::move(tache));
    }

    // Whether the machine has a connection now.
    bool enLigne() const;
    // For the container that goes: the passes still running stop at their next step, and nothing
    // of the engine touches the container again.
    void arreter() { _fin.requestStop(); }
    // The records waiting in the shops the user may synchronise.
    QCoro::Task<qint64> elementsEnAttente();

private:
    QCoro::Task<int> pushUneFois();
    QCoro::Task<void> passeComplete();
    // The current shop once resolved; none when there is none or it cannot be resolved.
    QCoro::Task<std::optional<QString>> boutiqueCourante() const;
    QCoro::Task<QStringList> boutiquesAccessiblesMaintenant() const;

    State::ProviderContainer &_container;
    Async::StopSource _fin;
    Async::SerialChain _verrou;
    Async::SingleFlight<int> _push;
    Async::SingleFlight<void> _complete;
};

inline const State::Provider<std::shared_ptr<SyncService>> syncServiceProvider{
    [](State::Ref &ref) {
        auto service = std::make_shared<SyncService>(ref.container());
        ref.onDispose([faible = std::weak_ptr<SyncService>(service)] {
            if (auto service = faible.lock())
                service->arreter();
        });
        return service;
    },
    {.name = QStringLiteral("syncService")}};

// The triggers of the signed-in user; watched while a user is signed in, it follows the signed-in
// user by itself (a new user gets new triggers). True once the first full synchronisation ended.
extern const State::FutureProvider<bool> syncInitProvider;

} // namespace Kovalu::Sync
