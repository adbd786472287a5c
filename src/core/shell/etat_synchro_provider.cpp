/*
 * Turns two live database queries, the number of waiting elements and the incidents' informative
 * flags, into stream providers. Both watch the database and the current shop, so a change of
 * either rebuilds the stream with a new query. The subscription of each query is handed to its
 * stream as the function that ends it.
 */
#include "core/shell/etat_synchro_provider.h"

#include "data/local/app_database_provider.h"
#include "features/auth/auth_state.h"

namespace Kovalu::Core {
namespace {

// Gives no shop both while the provider has no value and when its value is itself empty.
std::optional<QString> boutiqueCourante(State::Ref &ref)
{
    const auto boutique = ref.watch(Auth::currentBoutiqueIdProvider);
    return boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;
}

// A live query of the database as a stream: the subscription ends the query.
std::function<void()> arreterAvec(Local::Abonnement abonnement)
{
    // std::function needs a copyable callable; through the shared pointer, every copy stops the
    // same subscription.
    auto garde = std::make_shared<Local::Abonnement>(std::move(abonnement));
    return [garde] { garde->arreter(); };
}

} // namespace

const State::StreamProvider<qint64> elementsEnAttenteProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        // With no shop this query receives no list at all, whereas the incidents query below
        // receives an empty one.
        std::optional<QStringList> boutiques;
        if (const auto boutique = boutiqueCourante(ref))
            boutiques = QStringList{*boutique};
        return Async::Stream<qint64>([base, boutiques](Async::Emitter<qint64> sortie) {
            return arreterAvec(
                base->watchNombreElementsEnAttente(boutiques, [sortie](qint64 n) { sortie.value(n); }));
        });
    },
    {.name = QStringLiteral("elementsEnAttente"), .autoDispose = true}};

const State::StreamProvider<QList<bool>> incidentsInformatifsProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        const auto boutique = boutiqueCourante(ref);
        const QStringList boutiques = boutique ? QStringList{*boutique} : QStringList{};
        return Async::Stream<QList<bool>>([base, boutiques](Async::Emitter<QList<bool>> sortie) {
            return arreterAvec(base->watchIncidents(boutiques, [sortie](std::vector<Local::IncidentSync> incidents) {
                // One flag per incident, in the order received; no incidents still emits an empty
                // list.
                QList<bool> informatifs;
                for (const auto &incident : incidents)
                    informatifs << incident.informatif;
                sortie.value(informatifs);
            }));
        });
    },
    {.name = QStringLiteral("incidentsInformatifs"), .autoDispose = true}};

} // namespace Kovalu::Core
