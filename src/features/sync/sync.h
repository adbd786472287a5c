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
#include "core/errors/app_exception.h"
#include "data/local/incident_sync.h"
#include "data/local/local_tier.h"
#include "data/models/receipt_config.h"
#include "framework/async/clock.h"
#include "framework/async/serial_chain.h"
#include "framework/async/single_flight.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/documents/entete_boutique.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Local {
class AppDatabase;
}

namespace Kovalu::Remote {
class TiersApi;
}

namespace Kovalu::Sync {

// What a manual synchronisation did and what is left.
struct BilanSync {
    bool horsLigne = false;
    int envoyes = 0;      // records the server took meanwhile
    qint64 enAttente = 0; // records still waiting in the accessible shops
    std::vector<Local::IncidentSync> incidents{}; // most recent first

    bool operator==(const BilanSync &) const = default;
};

QString messageBilanSync(const BilanSync &bilan);

// The records still waiting for upload in the shops the user may synchronise, the current shop's
// waiting sales and those shops' incidents, most recent first, live from the local database.
// Signed out, the counts are 0 and the incidents none.
extern const State::StreamProvider<qint64> elementsEnAttenteProvider;
extern const State::StreamProvider<qint64> ventesEnAttenteProvider;
extern const State::StreamProvider<std::vector<Local::IncidentSync>> incidentsSyncProvider;

// The unit price of a stock entry travels in its motif, as the suffix motifAvecPrixAchat adds at
// its very end; prixAchatDuMotif reads only that suffix (either apostrophe), so a price typed
// elsewhere in the motif is never sent. A typed motif goes through motifSansPrixAchat first.
std::optional<double> prixAchatDuMotif(const QString &motif);
QString motifAvecPrixAchat(const QString &motif, double prix);
// The typed motif with its words "prix d’achat" (any case, either apostrophe) made "coût d’achat".
QString motifSansPrixAchat(const QString &motif);

// The kinds that end a pass: the account, the session or the network, not the record.
bool interrompt(const Core::AppException &erreur);

// One customer or supplier sent to the server (a new one at once, or in the "clients" step of a
// pass), marked synchronised unless it changed while its request was in flight; the row as stored
// then. A number the server already has on a record of the same kind re-attaches the local record
// to it (its sales and payments follow) and gives the server's record; on the other kind it fails
// with a conflict that names that record; any other failure reaches the caller.
// signalerRefusTier records a refusal as the record's incident "client".
QCoro::Task<Local::LocalTier> envoyerTier(Local::AppDatabase &base, Remote::TiersApi &api, Local::LocalTier tier);
QCoro::Task<void> signalerRefusTier(Local::AppDatabase &base, Local::LocalTier tier, Core::AppException refus);

// Starts the passes nobody waits for. The application's starts each at once; a test's holds them.
class LanceurPasses {
public:
    virtual ~LanceurPasses() = default;
    virtual void lancer(std::function<QCoro::Task<void>()> passe);
};

extern const State::Provider<std::shared_ptr<LanceurPasses>> lanceurPassesProvider;

class SyncService {
public:
    static constexpr std::chrono::milliseconds kDelaiRetourReseau{2'000};
    static constexpr std::chrono::milliseconds kPeriodeEnvoi{120'000};

    explicit SyncService(State::ProviderContainer &container);
    virtual ~SyncService() { arreter(); }
    SyncService(const SyncService &) = delete;
    SyncService &operator=(const SyncService &) = delete;

    // Pushes everything that waits and answers how many records the server took in the passes this
    // call waited for: a call during a pass joins the next one and counts the running one too.
    // 0 at once in training mode.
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
    // user may synchronise; `envoyes` is what pushPending answered. Failures of the push pass on.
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
    // pushUneFois, its count added to `_pris`.
    QCoro::Task<int> passeComptee();
    QCoro::Task<void> passeComplete();
    // The current shop once resolved; none when there is none or it cannot be resolved.
    QCoro::Task<std::optional<QString>> boutiqueCourante() const;
    QCoro::Task<QStringList> boutiquesAccessiblesMaintenant() const;

    State::ProviderContainer &_container;
    Async::StopSource _fin;
    Async::SerialChain _verrou;
    Async::SingleFlight<int> _push;
    Async::SingleFlight<void> _complete;
    qint64 _pris = 0;           // records taken by every push pass so far
    qint64 _prisAvantPasse = 0; // `_pris` when the running pass began
};

extern const State::Provider<std::shared_ptr<SyncService>> syncServiceProvider;

// The triggers of the signed-in user; watched while a user is signed in, it follows the signed-in
// user by itself (a new user gets new triggers). True once the first full synchronisation ended.
extern const State::FutureProvider<bool> syncInitProvider;

// The current shop's receipt settings as every reader watches them (receipt header, document
// header, settings screens). Follows the shop's row, so a pull or an edit elsewhere shows at once;
// commands return once the local write is done and ask for an upload without waiting for it.
//   const auto reglages = ref.watch(receiptConfigProvider);              // AsyncValue<ReceiptConfig>
//   co_await container.read(receiptConfigProvider.notifier()).save(modifies);
class ReceiptConfigNotifier : public State::AsyncNotifier<Models::ReceiptConfig> {
public:
    QCoro::Task<Models::ReceiptConfig> build() override;

    // No current shop: nothing changes. A database failure propagates and leaves the state.
    QCoro::Task<void> save(Models::ReceiptConfig reglages);
    // The defaults with the current brand colours kept; saved when a shop is current.
    QCoro::Task<void> reset();
};

extern const State::AsyncNotifierProvider<ReceiptConfigNotifier> receiptConfigProvider;

// The current shop's receipt settings for a receipt about to be shown or printed, through
// `receiptConfigProvider`: those it holds, else those it loads within 3 s; none when they do not
// come (the receipt then takes the defaults).
//   const auto reglages = co_await reglagesRecu(container);
QCoro::Task<std::optional<Models::ReceiptConfig>> reglagesRecu(State::ProviderContainer &container);

// The current shop's header as documents print it, from what the receipt settings and the shop
// record hold now (the default settings while they load, no record while it loads); never waits.
//   const auto entete = enteteBoutique(container);
Shared::Documents::EnteteBoutique enteteBoutique(State::ProviderContainer &container);

// Gives a document's header the shop's current brand colours and logo source just before the PDF
// is made, so that a header built elsewhere (a sale summary carries no colours) is tinted like the
// shop's documents. Settings or shop record that do not come within 3 s count as absent; without a
// container the header is given back unchanged.
//   const MarqueBoutique marque = marqueBoutique(&container);   // when the sheet opens
//   const auto entete = co_await marque(donnees.boutique);
using MarqueBoutique = std::function<QCoro::Task<Shared::Documents::EnteteBoutique>(Shared::Documents::EnteteBoutique)>;
MarqueBoutique marqueBoutique(State::ProviderContainer *container, Async::Clock &horloge = Async::systemClock());

} // namespace Kovalu::Sync
