// The cash session figures over a year of one shop on a real database file: 365 closed sessions,
// 40 000 sales (one busy session of 500), two cash-outs and one customer payment a session. Times
// the sales totals by session, the closed sessions and the detail of the busy session, each read
// again from the database; the server refuses the connection at once (offline shop), so what is
// timed is the device's own work.
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "data/local/caisse_operations.h"
#include "features/auth/auth.h"
#include "features/sessions/donnees_sessions.h"
#include "features/sessions/sessions.h"
#include "framework/state/await_value.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Kovalu;
using namespace std::chrono_literals;

namespace {

constexpr int kSessions = 365;
constexpr int kVentes = 40'000;
constexpr int kVentesChargee = 500;

std::unique_ptr<State::ProviderContainer> conteneur(const QString &nom)
{
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), QStringLiteral("jwt"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), QStringLiteral("OWNER"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), QStringLiteral("Awa"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), QStringLiteral("b1"));
    auto container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        // Nothing listens there: every request is refused at once.
        Core::dioProvider.overrideWith([](State::Ref &ref) {
            return Core::ApiClient::create(
                ref.watch(Core::secureStorageProvider), [] { return false; }, []() -> QCoro::Task<void> { co_return; },
                QStringLiteral("http://127.0.0.1:9"), Core::ApiTimeouts{.connect = 2'000ms, .receive = 2'000ms});
        }),
        Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
            auto base = std::make_shared<Local::AppDatabase>(nom);
            ref.onDispose([base] { base->close(); });
            return base;
        }),
    });
    Testing::waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
    return container;
}

QString sessionId(int n)
{
    return QStringLiteral("s-%1").arg(n, 3, 10, QLatin1Char('0'));
}

void remplir(Local::AppDatabase &base)
{
    const QDateTime debut = QDateTime(QDate(2025, 1, 1), QTime(8, 0)).toUTC();
    auto ecriture = base.transaction([debut](Local::Requetes &r) {
        for (int s = 0; s < kSessions; ++s) {
            auto session = Local::LocalSessionsCompanion::insert(sessionId(s), QStringLiteral("b1"), QStringLiteral("Awa"));
            session.dateOuverture = debut.addDays(s);
            session.dateFermeture = std::optional(debut.addDays(s).addSecs(11 * 3600));
            session.montantInitial = 10000;
            session.montantFinalDeclare = std::optional(50000.0);
            session.statut = QStringLiteral("FERME");
            session.synced = true;
            Local::OperationsCaisse::upsertSession(r, session);
            for (int d = 0; d < 2; ++d) {
                auto depense = Local::LocalDepensesCompanion::insert(QStringLiteral("d-%1-%2").arg(s).arg(d), QStringLiteral("b1"),
                                                                    700, QStringLiteral("Transport"));
                depense.sessionId = std::optional(sessionId(s));
                depense.dateTransaction = debut.addDays(s).addSecs(3600 * (d + 1));
                depense.synced = true;
                Local::OperationsCaisse::insertDepense(r, depense);
            }
        }
        // The busy session first, the rest spread over the others.
        const int parSession = (kVentes - kVentesChargee) / (kSessions - 1);
        for (int v = 0; v < kVentes; ++v) {
            const int s = v < kVentesChargee ? 0 : 1 + (v - kVentesChargee) / parSession % (kSessions - 1);
            auto vente = Local::LocalVentesCompanion::insert(QStringLiteral("v-%1").arg(v), QStringLiteral("b1"),
                                                             v % 3 == 0 ? QStringLiteral("MOBILE_MONEY") : QStringLiteral("ESPECES"));
            vente.sessionId = std::optional(sessionId(s));
            vente.montantTotal = 1500 + v % 7 * 250;
            vente.dateVente = debut.addDays(s).addSecs(60 * (v % 600));
            vente.synced = v % 50 != 0;
            r.insertVente(vente);
        }
    });
    QCoro::waitFor(std::move(ecriture));
}

// Each benchmark on a file of its own, in the run's own home folder.
template <typename P>
void mesurer(benchmark::State &state, const P &provider, const QString &nom)
{
    auto container = conteneur(nom);
    auto base = container->read(Local::appDatabaseProvider);
    remplir(*base);
    // Held for the whole run, as the screen that shows it holds it.
    auto suivi = container->listen(provider, [](const auto &) {});
    Testing::await(State::awaitValue(*container, provider));
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        container->invalidate(provider);
        Testing::await(State::awaitValue(*container, provider));
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
        state.SetIterationTime(duree.count());
    }
}

void VentesTotauxParSession(benchmark::State &state)
{
    mesurer(state, Sessions::ventesTotauxParSessionProvider, QStringLiteral("bench_sessions_totaux"));
}

void SessionsFermees(benchmark::State &state)
{
    mesurer(state, Sessions::sessionsFermeesProvider, QStringLiteral("bench_sessions_fermees"));
}

void DetailSessionChargee(benchmark::State &state)
{
    mesurer(state, Sessions::sessionDetailProvider(sessionId(0)), QStringLiteral("bench_sessions_detail"));
}

} // namespace

BENCHMARK(VentesTotauxParSession)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(SessionsFermees)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(DetailSessionChargee)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
