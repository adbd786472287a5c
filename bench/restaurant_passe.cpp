// One pass of the restaurant's loop on a busy service: 200 open orders of 6 lines on the device,
// nothing to push, and one page of the same 200 orders changed on the server to fold in, against
// the contract server on loopback. Beside the wall time of the pass, a 1 ms timer on the interface
// thread measures how long that thread was held: the longest hold and their sum.
//   UnePasse   counters: bloqueMaxMs, bloqueTotalMs
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/restaurant/restaurant.h"
#include "support/contract_server.h"
#include "support/contract_server_restaurant.h"
#include "support/fake_secure_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Kovalu;

namespace {

constexpr int kCommandes = 200;
constexpr int kLignes = 6;

QJsonObject commandeServeur(int c)
{
    QJsonArray lignes;
    for (int l = 0; l < kLignes; ++l)
        lignes.append(QJsonObject{{"id", u"c%1-l%2"_qs.arg(c).arg(l)}, {"nom", "Garba"}, {"prix_unitaire", 1500},
                                  {"quantite", 1}, {"poste", "CUISINE"}, {"statut", "EN_CUISINE"},
                                  {"creee_le", "2025-03-09T10:00:00Z"}});
    return {{"id", u"c%1"_qs.arg(c)}, {"boutique_id", "b1"}, {"table_id", u"t%1"_qs.arg(c)}, {"statut", "OUVERTE"},
            {"couverts", 2}, {"ouverte_le", "2025-03-09T10:00:00Z"}, {"lignes", lignes}};
}

struct Montage {
    static inline int numero = 0;
    Testing::ContractServer serveur;
    Testing::ServeurRestaurant restaurant{serveur};
    std::shared_ptr<Testing::FakeSecureStorage> storage = std::make_shared<Testing::FakeSecureStorage>();
    std::unique_ptr<State::ProviderContainer> container;

    Montage()
    {
        serveur.ajouterBoutique(u"b1"_qs, u"Chez Awa"_qs);
        serveur.ajouterCompte(u"jwt"_qs, {u"b1"_qs});
        restaurant.setTaillePage(kCommandes);
        storage->values = {{QString::fromLatin1(Core::SecureStorageService::kJwt), u"jwt"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kRole), u"MANAGER"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kNom), u"Awa"_qs},
                           {QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), u"b1"_qs}};
        const QString adresse = serveur.baseUrl().toString();
        const QString nom = QStringLiteral("bench_resto_%1").arg(++numero);
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) {
                return Core::ApiClient::create(ref.watch(Core::secureStorageProvider), [] { return false; },
                                               []() -> QCoro::Task<void> { co_return; }, adresse);
            }),
            Local::appDatabaseProvider.overrideWith([nom](State::Ref &) { return std::make_shared<Local::AppDatabase>(nom); }),
        });
        while (container->read(Auth::authStateProvider).isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        auto sync = container->read(Restaurant::restaurantSyncProvider);
        // The first pass takes the orders as the device's own, synchronised; the tables and menu
        // come with it, so the measured pass pulls only the changed orders.
        for (int c = 0; c < kCommandes; ++c)
            restaurant.ajouterCommande(commandeServeur(c));
        QCoro::waitFor(sync->synchroniser());
        for (int c = 0; c < kCommandes; ++c) {
            QJsonObject changee = commandeServeur(c);
            changee.insert("couverts", 3);
            restaurant.ajouterCommande(changee);
        }
    }
};

void UnePasse(benchmark::State &state)
{
    double max = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto montage = std::make_unique<Montage>();
        auto sync = montage->container->read(Restaurant::restaurantSyncProvider);
        QElapsedTimer horloge;
        qint64 precedent = 0;
        double maxPasse = 0;
        double totalPasse = 0;
        QTimer battement;
        battement.setInterval(1);
        QObject::connect(&battement, &QTimer::timeout, [&] {
            const qint64 maintenant = horloge.nsecsElapsed();
            const double tenu = double(maintenant - precedent) / 1e6 - 1.0;
            if (tenu > 1.0) {
                maxPasse = std::max(maxPasse, tenu);
                totalPasse += tenu;
            }
            precedent = maintenant;
        });
        state.ResumeTiming();
        horloge.start();
        battement.start();
        QCoro::waitFor(sync->synchroniser());
        battement.stop();
        state.PauseTiming();
        max = std::max(max, maxPasse);
        total = totalPasse;
        montage.reset();
        state.ResumeTiming();
    }
    state.counters["bloqueMaxMs"] = max;
    state.counters["bloqueTotalMs"] = total;
}

} // namespace

BENCHMARK(UnePasse)->Unit(benchmark::kMillisecond)->Iterations(5);
