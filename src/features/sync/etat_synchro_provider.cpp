/*
 * Works out which shops the user can reach and offers live figures on what still waits to be
 * synchronised. boutiquesAccessiblesProvider gathers the session, the current shop and the owner's
 * list, and boutiquesAccessibles() merges them into a set. The pending count and the incidents are
 * database streams over that set, opened through dansLesBoutiques(); the count of pending sales
 * follows the current shop alone.
 */
#include "features/sync/etat_synchro_provider.h"

#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "framework/state/await_value.h"

namespace Kovalu::Sync {

namespace {

// Loading until the accessible shops are known, then `suivre` of their list.
template <typename T, typename Suivre>
Async::Stream<T> dansLesBoutiques(State::Ref &ref, Suivre suivre)
{
    const auto boutiques = ref.watch(boutiquesAccessiblesProvider);
    // A failed state has no value either, so it too gives a stream that never emits.
    if (!boutiques.hasValue())
        return Async::Stream<T>::never();
    QStringList liste = boutiques.valueOrNull()->values();
    // A QSet has no fixed order; sorting gives the same list for the same shops.
    liste.sort();
    return suivre(*ref.watch(Local::appDatabaseProvider), liste);
}

// The provider's value once it settled; none when it failed.
template <typename P>
QCoro::Task<std::optional<typename P::State::Value>> valeurOuRien(State::ProviderContainer &container, P provider)
{
    try {
        auto attente = State::awaitValue(container, provider);
        co_return co_await std::move(attente);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

} // namespace

// For an own shop A, a current shop B and a list of A, B and C, an owner gets A, B and C, while
// another user gets A and B. Without a user the set is empty, whatever the other arguments hold.
QSet<QString> boutiquesAccessibles(const std::optional<Models::SessionUser> &utilisateur,
                                   const std::optional<QString> &courante,
                                   const std::optional<QList<Models::BoutiqueModel>> &listees)
{
    QSet<QString> accessibles;
    if (!utilisateur)
        return accessibles;
    if (utilisateur->boutiqueId)
        accessibles.insert(*utilisateur->boutiqueId);
    if (courante)
        accessibles.insert(*courante);
    if (utilisateur->isOwner() && listees) {
        for (const auto &boutique : *listees)
            accessibles.insert(boutique.id);
    }
    return accessibles;
}

const State::FutureProvider<QSet<QString>> boutiquesAccessiblesProvider{
    [](State::Ref &ref) -> QCoro::Task<QSet<QString>> {
        auto &container = ref.container();
        // The three results are dropped on purpose: these calls make the provider run again when a
        // source changes. They come before the first co_await, while the values themselves are
        // awaited through the container.
        ref.watch(Auth::authStateProvider);
        ref.watch(Auth::currentBoutiqueIdProvider);
        ref.watch(Auth::mesBoutiquesProvider);
        auto session = valeurOuRien(container, Auth::authStateProvider);
        // The outer optional is empty when the session failed, the inner one when nobody is signed
        // in; value_or folds both into no user.
        const std::optional<std::optional<Models::SessionUser>> lue = co_await std::move(session);
        const std::optional<Models::SessionUser> utilisateur = lue.value_or(std::nullopt);
        if (!utilisateur)
            co_return QSet<QString>();
        auto boutique = valeurOuRien(container, Auth::currentBoutiqueIdProvider);
        const std::optional<std::optional<QString>> resolue = co_await std::move(boutique);
        const std::optional<QString> courante = resolue.value_or(std::nullopt);
        std::optional<QList<Models::BoutiqueModel>> listees;
        // Only an owner waits for the list, so others aren't held up by it.
        if (utilisateur->isOwner()) {
            auto liste = valeurOuRien(container, Auth::mesBoutiquesProvider);
            listees = co_await std::move(liste);
        }
        co_return boutiquesAccessibles(utilisateur, courante, listees);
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
            return Async::Stream<qint64>::never();
        // A known absence of shop gives 0 at once, whereas an unsettled one above emits nothing.
        if (!*boutique.valueOrNull())
            return Async::Stream<qint64>::just(0);
        return ref.watch(Local::appDatabaseProvider)->watchNombreVentesEnAttente(**boutique.valueOrNull());
    },
    {.name = QStringLiteral("ventesEnAttente"), .autoDispose = true}};

} // namespace Kovalu::Sync
