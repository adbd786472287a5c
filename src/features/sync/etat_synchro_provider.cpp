#include "features/sync/etat_synchro_provider.h"

#include "core/errors/server_error.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"

namespace Kovalu::Sync {

namespace {

std::optional<Models::SessionUser> utilisateur(State::Ref &ref)
{
    const auto session = ref.watch(Auth::authStateProvider);
    return session.hasValue() ? *session.valueOrNull() : std::nullopt;
}

std::optional<QString> boutiqueCourante(State::Ref &ref)
{
    const auto boutique = ref.watch(Auth::currentBoutiqueIdProvider);
    return boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;
}

template <typename T>
Async::Stream<T> enAttenteDe()
{
    return Async::Stream<T>([](Async::Emitter<T>) { return std::function<void()>([] {}); });
}

// Loading until the accessible shops are known, then `suivre` of their list.
template <typename T, typename Suivre>
Async::Stream<T> dansLesBoutiques(State::Ref &ref, Suivre suivre)
{
    const auto boutiques = ref.watch(boutiquesAccessiblesProvider);
    if (!boutiques.hasValue())
        return enAttenteDe<T>();
    QStringList liste = boutiques.valueOrNull()->values();
    liste.sort();
    return suivre(*ref.watch(Local::appDatabaseProvider), liste);
}

} // namespace

QCoro::Task<QSet<QString>> boutiquesAccessibles(std::optional<Models::SessionUser> utilisateur,
                                                std::optional<QString> courante,
                                                std::shared_ptr<Remote::BoutiquesApi> boutiques)
{
    QSet<QString> accessibles;
    if (!utilisateur)
        co_return accessibles;
    if (utilisateur->boutiqueId)
        accessibles.insert(*utilisateur->boutiqueId);
    if (courante)
        accessibles.insert(*courante);
    if (utilisateur->isOwner()) {
        try {
            auto liste = Core::guardDio(boutiques->listBoutiques());
            for (const auto &boutique : co_await std::move(liste))
                accessibles.insert(boutique.id);
        } catch (const std::exception &) {
            // Unlisted shops are left out: their records wait on the device.
        }
    }
    co_return accessibles;
}

const State::FutureProvider<QSet<QString>> boutiquesAccessiblesProvider{
    [](State::Ref &ref) {
        return boutiquesAccessibles(utilisateur(ref), boutiqueCourante(ref), ref.watch(Remote::boutiquesApiProvider));
    },
    {.name = QStringLiteral("boutiquesAccessibles")}};

const State::StreamProvider<qint64> elementsEnAttenteProvider{
    [](State::Ref &ref) {
        return dansLesBoutiques<qint64>(ref, [](Local::AppDatabase &base, const QStringList &boutiques) {
            return base.watchNombreElementsEnAttente(boutiques);
        });
    },
    {.name = QStringLiteral("elementsEnAttente"), .autoDispose = true}};

const State::StreamProvider<std::vector<Local::IncidentSync>> incidentsSyncProvider{
    [](State::Ref &ref) {
        return dansLesBoutiques<std::vector<Local::IncidentSync>>(
            ref, [](Local::AppDatabase &base, const QStringList &boutiques) { return base.watchIncidents(boutiques); });
    },
    {.name = QStringLiteral("incidentsSync"), .autoDispose = true}};

const State::StreamProvider<qint64> ventesEnAttenteProvider{
    [](State::Ref &ref) {
        const auto boutique = ref.watch(Auth::currentBoutiqueIdProvider);
        if (!boutique.hasValue())
            return enAttenteDe<qint64>();
        if (!*boutique.valueOrNull())
            return Async::Stream<qint64>::just(0);
        return ref.watch(Local::appDatabaseProvider)->watchNombreVentesEnAttente(**boutique.valueOrNull());
    },
    {.name = QStringLiteral("ventesEnAttente"), .autoDispose = true}};

} // namespace Kovalu::Sync
