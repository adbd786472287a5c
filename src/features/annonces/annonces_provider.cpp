/*
 * Fetches the announcements for the shop's trade and hides those closed on this device. The build
 * merges the stored closed ids with those in memory, asks the server, then filters; closing one
 * updates the memory and the state before the store, so a build under way takes it into account.
 */
#include "features/annonces/annonces_provider.h"

#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "features/activite/activite.h"
#include "framework/http/http_client.h"

#include <QDebug>
#include <QJsonArray>

namespace Kovalu::Annonces {

QCoro::Task<QList<Annonce>> AnnoncesNotifier::build()
{
    const auto activite = ref().watch(Activite::activiteActiveProvider);
    auto &container = ref().container();
    const auto stop = stopToken();
    try {
        auto store = container.read(Core::secureStorageProvider);
        const auto stockees = co_await store->getAnnoncesFermees();
        if (stop.stopRequested())
            co_return {};
        QStringList fusion;
        for (const auto &id : stockees)
            if (!_fermees.contains(id))
                fusion << id;
        // Stored ids come first because they are older, and the limit applied on closing drops
        // from the front. Stored a, b with b, c in memory gives a, b, c.
        _fermees = fusion + _fermees;
        QList<QPair<QString, QString>> query;
        if (activite.metier())
            query.append({QStringLiteral("metier"), activite.metier()->code()});
        auto client = container.read(Core::dioProvider);
        const auto chemin = QStringLiteral("/app/annonces");
        const auto reponse = co_await client->get(chemin, query);
        if (stop.stopRequested())
            co_return {};
        // An empty body counts as an empty list instead of being parsed as JSON.
        const auto corps = reponse.body.trimmed().isEmpty() ? QJsonValue(QJsonArray()) : reponse.json();
        if (!corps.isArray())
            co_return {};
        QList<Annonce> annonces;
        for (const auto &element : corps.toArray())
            if (element.isObject())
                if (auto annonce = Annonce::fromJson(element.toObject()))
                    annonces << *annonce;
        // Built after the answer has arrived, so an announcement closed during the request is
        // filtered out as well.
        const QSet<QString> fermees(_fermees.begin(), _fermees.end());
        co_return annoncesAAfficher(annonces, fermees);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return {};
    }
}

QCoro::Task<void> AnnoncesNotifier::fermer(QString id)
{
    _fermees = fermeturesAMemoriser(_fermees, id);
    QList<Annonce> restantes;
    if (const auto &courantes = state().valueOrNull())
        for (const auto &annonce : *courantes)
            if (annonce.id != id)
                restantes << annonce;
    setState(State::AsyncValue<QList<Annonce>>::data(restantes));
    auto store = ref().container().read(Core::secureStorageProvider);
    // A copy of its own, so that another closing during the write does not alter the list being
    // saved.
    const auto fermees = _fermees;
    try {
        co_await store->saveAnnoncesFermees(fermees);
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Annonce fermée non mémorisée :" << erreur.what();
    }
}

} // namespace Kovalu::Annonces

namespace Kovalu::Annonces {

const State::AsyncNotifierProvider<AnnoncesNotifier> annoncesProvider{{.name = QStringLiteral("annonces")}};

} // namespace Kovalu::Annonces
