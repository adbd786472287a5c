// The push of 1,000 waiting sales of 5 lines to the contract server on loopback: the whole pass
// (reading, 50 requests of 20, one marking transaction per answer), the same with each answer
// 300 ms late, and the marking alone, per answer against per sale (each transaction a disk flush).
#include "core/connexions.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "data/local/ventes_a_envoyer.h"
#include "features/auth/auth.h"
#include "features/sync/push_ventes.h"
#include "features/sync/sync.h"
#include "support/contract_server.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace std::chrono_literals;

namespace {

// At 20 sales per request this makes exactly 50 requests. Keep it a multiple of
// Sync::kVentesParLot, because pousser divides the two as integers when it programs its delays,
// and a last partial request would get none.
constexpr int kVentes = 1'000;
constexpr int kLignes = 5;

// Pads the number to four digits, so 7 gives "v0007" and the ids sort as text in the order of
// their numbers up to 9999.
QString idVente(int i)
{
    return QStringLiteral("v%1").arg(i, 4, 10, QLatin1Char('0'));
}

// A database of its own holding 1,000 sales waiting for upload, recorded as the checkout does.
void remplir(Local::AppDatabase &base)
{
    // Blocks until the seeding is done. A single transaction spans the products and the sales, so
    // they are committed together.
    QCoro::waitFor(base.executer([](Local::Requetes &r) {
        r.transaction([&] {
            for (int p = 0; p < kLignes; ++p) {
                auto produit = Local::LocalProduitsCompanion::insert(QStringLiteral("p%1").arg(p), u"b1"_qs, u"Produit"_qs);
                produit.stockActuel = 1'000'000;
                r.upsertProduit(produit);
            }
            const QDateTime debut(QDate(2025, 3, 9), QTime(7, 0));
            for (int i = 0; i < kVentes; ++i) {
                auto vente = Local::LocalVentesCompanion::insert(idVente(i), u"b1"_qs, u"ESPECES"_qs);
                // Sales are 30 seconds apart: the first at 07:00:00, the last (i = 999) 29,970
                // seconds later, at 15:19:30 the same day.
                vente.dateVente = debut.addSecs(30 * i);
                // Equals kLignes lines at 500 each (5 × 500), so it has to change along with
                // either number.
                vente.montantTotal = 2500.0;
                std::vector<Local::LocalLignesVenteCompanion> lignes;
                for (int p = 0; p < kLignes; ++p) {
                    auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), 500);
                    // Points each line at one of the products p0 to p4 upserted at the top of this
                    // transaction.
                    ligne.produitId = std::optional(QStringLiteral("p%1").arg(p));
                    lignes.push_back(ligne);
                }
                r.enregistrerVente(vente, lignes);
            }
        });
    }));
}

// One complete client and server pair for a single push. Members are destroyed in reverse order,
// so the container goes first, while the storage its override holds and the server its client
// talks to still exist.
struct Montage {
    // Shared by all instances and by Marquage, and incremented before each use, so every database
    // opened in the process gets a name of its own.
    static inline int numero = 0;
    Testing::ContractServer serveur;
    std::shared_ptr<Testing::FakeSecureStorage> storage = std::make_shared<Testing::FakeSecureStorage>();
    std::unique_ptr<State::ProviderContainer> container;

    Montage()
    {
        serveur.ajouterBoutique(u"b1"_qs, u"Chez Awa"_qs);
        serveur.ajouterCompte(u"jwt"_qs, {u"b1"_qs});
        // The same ids and stock as remplir writes locally, so the pushed lines refer to products
        // the server has.
        for (int p = 0; p < kLignes; ++p)
            serveur.ajouterProduit(u"b1"_qs, {.id = QStringLiteral("p%1").arg(p), .nom = u"Produit"_qs, .stockActuel = 1'000'000});
        // The token and the shop id must match the account and the shop registered on the server
        // just above.
        storage->values = {{QString::fromLatin1(Core::SecureStorageService::kJwt), u"jwt"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kRole), u"MANAGER"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kNom), u"Awa"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), u"b1"_qs}};
        // Both strings are captured by value below, since the container keeps the factories after
        // this constructor's locals are gone.
        const QString adresse = serveur.baseUrl().toString();
        const QString nom = QStringLiteral("bench_sync_%1").arg(++numero);
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) {
                return Core::ApiClient::create(ref.watch(Core::secureStorageProvider), [] { return false; },
                                               []() -> QCoro::Task<void> { co_return; }, adresse);
            }),
            Local::appDatabaseProvider.overrideWith([nom](State::Ref &) { return std::make_shared<Local::AppDatabase>(nom); }),
        });
        // Fills the database through the provider, so the sales are in the one this container
        // hands out, not in a separate connection.
        remplir(*container->read(Local::appDatabaseProvider));
        // The signed-in session, read back as at start.
        while (container->read(Auth::authStateProvider).isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// Waits by running an event loop on this thread, so sockets and timers that live here are still
// served during the push.
int attendre(QCoro::Task<int> tache)
{
    return QCoro::waitFor(std::move(tache));
}

// Each iteration needs a fresh Montage, because a push marks the sales as taken and leaves nothing
// for a second one to send. Building and destroying it happen with the clock paused; only
// pushPending is timed.
void pousser(benchmark::State &state, std::chrono::milliseconds retard)
{
    qint64 requetes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto montage = std::make_unique<Montage>();
        if (retard.count() > 0) {
            // Ranks count from 1, so with 1,000 sales in batches of 20 the delay is programmed for
            // requests 1 to 50, each one separately.
            for (int rang = 1; rang <= kVentes / Sync::kVentesParLot; ++rang)
                montage->serveur.programmer(u"POST"_qs, u"/sync/push"_qs, Testing::ContractServer::Panne::enRetard(retard), rang);
        }
        auto sync = montage->container->read(Sync::syncServiceProvider);
        state.ResumeTiming();
        const int pris = attendre(sync->pushPending());
        state.PauseTiming();
        if (pris != kVentes)
            state.SkipWithError("not every sale was taken");
        // Has to be read before the reset below destroys the server. Each iteration overwrites it,
        // so the counter reports the last one.
        requetes = montage->serveur.requetes(u"POST"_qs, u"/sync/push"_qs).size();
        montage.reset();
        state.ResumeTiming();
    }
    state.counters["requetes"] = double(requetes);
    state.counters["ventes"] = kVentes;
}

void MilleVentesSurLaBoucleLocale(benchmark::State &state)
{
    pousser(state, 0ms);
}

void MilleVentesReponses300msEnRetard(benchmark::State &state)
{
    pousser(state, 300ms);
}

// Marking 1,000 sales taken: one transaction per answer of 20, as the engine does, against one
// transaction per sale.
void Marquage(benchmark::State &state)
{
    const bool parReponse = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto base = std::make_shared<Local::AppDatabase>(QStringLiteral("bench_marquage_%1").arg(++Montage::numero));
        remplir(*base);
        // Sales and their lines are read before the clock starts, leaving only the marking in the
        // measure.
        auto lues = QCoro::waitFor(base->executer([](Local::Requetes &r) {
            std::vector<std::pair<Local::LocalVente, std::vector<Local::LocalLignesVenteData>>> ventes;
            for (auto &vente : r.getVentesNonSync(u"b1"_qs)) {
                auto lignes = r.getLignesByVente(vente.idLocal);
                ventes.emplace_back(std::move(vente), std::move(lignes));
            }
            return ventes;
        }));
        state.ResumeTiming();
        // Gives 50 transactions of 20 sales, or 1,000 transactions of one.
        const size_t parLot = parReponse ? size_t(Sync::kVentesParLot) : 1;
        for (size_t debut = 0; debut < lues.size(); debut += parLot) {
            // The end is clamped to the list's size, so a last batch shorter than parLot stays in
            // range.
            const std::vector lot(lues.begin() + qsizetype(debut), lues.begin() + qsizetype(std::min(lues.size(), debut + parLot)));
            // The closure owns a copy of the batch, and that copying is timed in both cases. Each
            // transaction ends before the next begins.
            QCoro::waitFor(base->transaction([lot](Local::Requetes &r) {
                std::vector<Local::VentesAEnvoyer::Marquage> marquages;
                // The entries hold pointers into the closure's own batch, so they must not be used
                // once this function has returned.
                for (const auto &[vente, lignes] : lot)
                    marquages.push_back({&vente, &lignes, u"srv-"_qs + vente.idLocal, 1});
                Local::VentesAEnvoyer::marquerSiInchangees(r, marquages);
                for (const auto &[vente, lignes] : lot)
                    r.leverIncident(u"vente"_qs, vente.idLocal);
            }));
        }
        state.PauseTiming();
        base->close();
        base.reset();
        state.ResumeTiming();
    }
}

} // namespace

// Wall time is reported because waiting on the network or the disk uses little CPU time. The
// iteration count is fixed since each one carries a long untimed setup.
BENCHMARK(MilleVentesSurLaBoucleLocale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(MilleVentesReponses300msEnRetard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Marquage)->Arg(1)->Arg(0)->ArgName("parReponse")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
