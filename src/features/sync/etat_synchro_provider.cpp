#include "features/sync/etat_synchro_provider.h"

#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"

namespace Kovalu::Sync {
namespace {

std::optional<QString> boutiqueCourante(State::Ref &ref)
{
    const auto boutique = ref.watch(Auth::currentBoutiqueIdProvider);
    return boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;
}

} // namespace

const State::StreamProvider<qint64> elementsEnAttenteProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        std::optional<QStringList> boutiques;
        if (const auto boutique = boutiqueCourante(ref))
            boutiques = QStringList{*boutique};
        return base->watchNombreElementsEnAttente(boutiques);
    },
    {.name = QStringLiteral("elementsEnAttente"), .autoDispose = true}};

const State::StreamProvider<QList<bool>> incidentsInformatifsProvider{
    [](State::Ref &ref) {
        auto base = ref.watch(Local::appDatabaseProvider);
        const auto boutique = boutiqueCourante(ref);
        const QStringList boutiques = boutique ? QStringList{*boutique} : QStringList{};
        return base->watchIncidents(boutiques).map([](const std::vector<Local::IncidentSync> &incidents) {
            QList<bool> informatifs;
            for (const auto &incident : incidents)
                informatifs << incident.informatif;
            return informatifs;
        });
    },
    {.name = QStringLiteral("incidentsInformatifs"), .autoDispose = true}};

} // namespace Kovalu::Sync
