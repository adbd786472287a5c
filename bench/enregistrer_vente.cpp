// Recording a sale end to end through the checkout's recording, on a real database file at the
// default synchronous=FULL: 10 lines of which two make a bundle, a global discount, a customer on
// credit with a deposit. The push it starts is not waited for and is left out here (the engine
// is replaced by one that answers at once). Reports p50 and p99 of one recording.
#include "core/connexions.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/noyau/caisse_notifier.h"
#include "features/sessions/sessions.h"
#include "features/sync/sync.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

using namespace Kovalu;

namespace {

class PushImmediat final : public Sync::SyncService {
public:
    using Sync::SyncService::SyncService;
    // Nothing is awaited here, so the task is already finished when the caller gets it back, with
    // 0 sales reported as pushed. The inherited constructor is what lets the override below build
    // it from the container.
    QCoro::Task<int> pushPending() override { co_return 0; }
};

QList<Caisse::PanierItem> panier()
{
    QList<Caisse::PanierItem> lignes;
    for (int i = 0; i < 10; ++i) {
        Caisse::PanierItem l{.produitId = QStringLiteral("p%1").arg(i), .nom = QStringLiteral("Produit %1").arg(i),
                             .prixUnitaire = 750.0 + 125 * i, .prixAchat = 400, .quantite = 1 + i % 3,
                             .remise = i == 3 ? 10.0 : 0.0};
        if (i >= 8) {
            l.lotId = QStringLiteral("lot-1");
            l.lotNom = QStringLiteral("Promo");
            l.lotPrixTotal = 3000;
        }
        lignes.append(l);
    }
    return lignes;
}

void EnregistrerUneVente(benchmark::State &state)
{
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), QStringLiteral("jwt"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), QStringLiteral("OWNER"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), QStringLiteral("Awa"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), QStringLiteral("b1"));
    State::ProviderContainer container({
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Local::appDatabaseProvider.overrideWith([](State::Ref &ref) {
            auto base = std::make_shared<Local::AppDatabase>(QStringLiteral("bench_vente"));
            // The callback holds its own shared_ptr, so the database object still exists when the
            // container disposes of the provider and closes it.
            ref.onDispose([base] { base->close(); });
            return base;
        }),
        Sync::syncServiceProvider.overrideWith(
            [](State::Ref &ref) -> std::shared_ptr<Sync::SyncService> { return std::make_shared<PushImmediat>(ref.container()); }),
    });
    // The signed-in state is settled asynchronously from the values stored above. Waiting here
    // keeps that work out of the setup that follows and out of the first measured sale.
    Testing::waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); });
    auto base = container.read(Local::appDatabaseProvider);
    for (int i = 0; i < 10; ++i) {
        auto p = Local::LocalProduitsCompanion::insert(QStringLiteral("p%1").arg(i), QStringLiteral("b1"), QStringLiteral("Produit"));
        // One sale takes at most 3 units of a product, so 2,000 iterations ask for at most 6,000
        // and the stock cannot run out during the run.
        p.stockActuel = 1'000'000;
        QCoro::waitFor(base->upsertProduit(p));
    }
    auto client = Local::LocalTiersCompanion::insert(QStringLiteral("c1"), QStringLiteral("b1"), QStringLiteral("Awa"),
                                                    QStringLiteral("CLIENT"));
    QCoro::waitFor(base->upsertTier(client));
    // The customer selection takes the stored row rather than the companion used for the insert,
    // hence the read back. Dereferencing without a test relies on the upsert just above.
    const Local::LocalTier tier = *QCoro::waitFor(base->getTier(QStringLiteral("c1")));
    QCoro::waitFor(container.read(Sessions::sessionNotifierProvider.notifier()).ouvrir(10000));

    auto &caisse = container.read(Caisse::caisseProvider.notifier());
    const QList<Caisse::PanierItem> lignes = panier();
    std::vector<double> durees;
    for (auto _ : state) {
        // Basket, discount and customer are set again on each turn, so every sale starts from the
        // same state whatever the previous one left. This happens before the clock starts and is
        // not measured.
        container.read(Caisse::panierProvider.notifier()).remplacer(lignes);
        container.read(Caisse::remiseGlobaleProvider.notifier()).set(5);
        container.read(Caisse::clientSelectionneProvider.notifier()).set(tier);
        Caisse::OptionsVente options;
        options.acompte = 2000;
        options.modeAcompte = QStringLiteral("ESPECES");
        const auto debut = std::chrono::steady_clock::now();
        const bool faite = QCoro::waitFor(caisse.enregistrerVente(QStringLiteral("CREDIT"), std::nullopt, options));
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        if (!faite)
            state.SkipWithError("sale not recorded");
        // Manual timing needs this call in each iteration, in seconds. The list kept for the
        // percentiles is in milliseconds.
        state.SetIterationTime(duree.count());
        durees.push_back(duree.count() * 1000);
    }
    std::sort(durees.begin(), durees.end());
    // Picks the nearest rank in the sorted list. With 2,000 values, q = 0.50 gives index 1000 and
    // q = 0.99 gives 1979.51, cut to 1979. On an empty list size() - 1 would wrap around, so the
    // call must stay behind the empty() test below.
    const auto rang = [&](double q) { return durees[std::min(durees.size() - 1, size_t(q * (durees.size() - 1) + 0.5))]; };
    if (!durees.empty()) {
        state.counters["p50_ms"] = rang(0.50);
        state.counters["p99_ms"] = rang(0.99);
    }
}

} // namespace

// The fixed count leaves 20 values above the p99 rank, so that figure does not hang on one slow
// commit.
BENCHMARK(EnregistrerUneVente)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

