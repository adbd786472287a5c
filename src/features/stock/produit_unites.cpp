/*
 * Adds and removes the individually numbered units of a product, keeping its stock in step: each
 * unit added counts for +1 and each one removed for -1, in the same transaction as the unit row.
 * Once the local write is done, a background check pushes to the server and looks for incidents
 * whose keys match that write. A refusal found this way reaches the caller through its callback,
 * after the operation itself has returned; errors known locally are thrown directly.
 */
#include "features/stock/produit_unites.h"

#include "core/connexions.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QDebug>
#include <QSet>

namespace Kovalu::Stock {

namespace {

const QString kVendu = QStringLiteral("VENDU");

// Shared pointers, so the background check keeps its services alive after the caller has finished.
struct Verification {
    std::shared_ptr<Platform::Connectivity> connectivite;
    std::shared_ptr<Local::AppDatabase> base;
    std::shared_ptr<Sync::SyncService> sync;
};

Verification verification(State::ProviderContainer &container)
{
    return {.connectivite = container.read(Core::connectivityProvider),
            .base = container.read(Local::appDatabaseProvider),
            .sync = container.read(Sync::syncServiceProvider)};
}

// Offline, the engine uploads later and its incidents show any refusal: nothing is checked then.
// Online, a push (joining any running one), then the incidents of `cles`: the informative ones
// (already settled by the engine) are deleted, and all of them reach the callback, once.
QCoro::Task<void> verifier(Verification v, QStringList cles, RefusImei surRefus)
{
    try {
        // Without a callback there is nobody to tell, so the push is not started from here either.
        if (!v.connectivite || !v.connectivite->isOnline() || !surRefus)
            co_return;
        // The push has to finish before the incidents are read, otherwise the refusal of this
        // write might not be recorded yet.
        auto push = v.sync->pushPending();
        co_await std::move(push);
        auto lecture = v.base->getIncidents();
        const std::vector<Local::IncidentSync> incidents = co_await std::move(lecture);
        QStringList lignes;
        QStringList informatifs;
        for (const Local::IncidentSync &incident : incidents) {
            // Incidents left by other writes are ignored; they are neither reported nor deleted
            // here.
            if (!cles.contains(incident.cle))
                continue;
            lignes.append(incident.libelle + QStringLiteral(" : ") + incident.message);
            if (incident.informatif)
                informatifs.append(incident.cle);
        }
        if (lignes.isEmpty())
            co_return;
        // Incidents that are not informative stay in the database after being reported.
        for (const QString &cle : informatifs) {
            auto effacement = v.base->supprimerIncident(cle);
            co_await std::move(effacement);
        }
        // Several refusals are joined in one exception, one "libelle : message" line each.
        surRefus(ImeiRefuseException(lignes.join(u'\n')));
    } catch (const std::exception &erreur) {
        // The check runs detached, so a failure is only logged; the units written locally stay as
        // they are.
        qDebug().noquote() << "IMEI : vérification du serveur abandonnée :" << erreur.what();
    }
}

} // namespace

QCoro::Task<void> ProduitUnitesCrudNotifier::ajouterUnite(QString numero, RefusImei surRefus, QString produitId)
{
    auto ajout = ajouterUnitesBulk(QStringList{numero}, std::move(surRefus), std::move(produitId));
    co_await std::move(ajout);
}

QCoro::Task<void> ProduitUnitesCrudNotifier::ajouterUnitesBulk(QStringList numeros, RefusImei surRefus, QString produitId)
{
    auto &container = ref().container();
    std::optional<QString> boutique;
    try {
        auto attente = Auth::attendreBoutiqueCourante(container);
        boutique = co_await std::move(attente);
    } catch (const std::exception &) {
        boutique.reset();
    }
    if (!boutique)
        throw Core::UnknownException(QStringLiteral("Aucune boutique"));
    QStringList propres;
    for (const QString &numero : numeros) {
        const QString n = numero.trimmed();
        // Duplicates within the input collapse after trimming: "123", " 123 " and "" leave the
        // single number "123".
        if (!n.isEmpty() && !propres.contains(n))
            propres.append(n);
    }
    if (propres.isEmpty())
        throw Core::UnknownException(QStringLiteral("Numéro vide"));

    auto base = container.read(Local::appDatabaseProvider);
    const auto uuids = container.read(Core::uuidSourceProvider);
    const QString boutiqueId = *boutique;
    // Read and written in one transaction, so that two adds of one number cannot both pass.
    auto ecriture = base->transaction([boutiqueId, produitId, propres, uuids](Local::Requetes &r) {
        // The set covers the whole shop, so a number already held by another product is also
        // turned down, whatever that unit's status.
        QSet<QString> existants;
        for (const Local::LocalProduitUnite &u : r.getUnitesByBoutique(boutiqueId))
            existants.insert(u.numeroSerie);
        QStringList cles;
        std::vector<Local::LocalProduitUnitesCompanion> nouvelles;
        for (const QString &n : propres) {
            if (existants.contains(n))
                continue;
            auto unite = Local::LocalProduitUnitesCompanion::insert(uuids->next(), boutiqueId, produitId, n);
            unite.statut = QStringLiteral("DISPONIBLE");
            unite.synced = false;
            // This prefix and the unit's identifier form the key by which `verifier` recognises
            // the incidents of this add.
            cles.append(QStringLiteral("unite:") + unite.id.get());
            nouvelles.push_back(std::move(unite));
        }
        if (nouvelles.empty())
            return cles;
        // Stock rises by the units really created: with 5 numbers of which 2 exist, 3 are added
        // and the stock gains 3.
        r.ajusterStockProduit(produitId, qint64(nouvelles.size()));
        for (const auto &unite : nouvelles)
            r.upsertUnite(unite);
        return cles;
    });
    const QStringList cles = co_await std::move(ecriture);
    // An empty list means nothing was written. When only some numbers exist already, they are
    // skipped without an error and the others are kept.
    if (cles.isEmpty()) {
        throw Core::UnknownException(propres.size() == 1 ? QStringLiteral("Ce numéro existe déjà")
                                                         : QStringLiteral("Tous ces numéros existent déjà"));
    }
    Async::launch(verifier(verification(container), cles, std::move(surRefus)));
}

QCoro::Task<void> ProduitUnitesCrudNotifier::supprimerUnite(QString uniteId, RefusImei surRefus)
{
    auto &container = ref().container();
    auto base = container.read(Local::appDatabaseProvider);
    auto sync = container.read(Sync::syncServiceProvider);
    auto retrait = sync->exclusif([base, uniteId]() -> QCoro::Task<std::optional<Local::LocalProduitUnite>> {
        auto ecriture = base->transaction([uniteId](Local::Requetes &r) -> std::optional<Local::LocalProduitUnite> {
            const std::optional<Local::LocalProduitUnite> unite = r.getUnite(uniteId);
            // A unit already gone is no error: nothing is written and the stock is not lowered a
            // second time.
            if (!unite)
                return std::nullopt;
            // Thrown before the first write of the transaction, so a sold unit keeps its row and
            // the stock is unchanged.
            if (unite->statut == kVendu)
                throw Core::UnknownException(QStringLiteral("Unité déjà vendue"));
            r.deleteUnite(unite->id);
            r.ajusterStockProduit(unite->produitId, -1);
            // Only a unit marked as synced needs a deletion request; one that was not is simply
            // dropped locally.
            if (unite->synced)
                r.demanderSuppressionUnite(*unite);
            return unite;
        });
        co_return co_await std::move(ecriture);
    });
    const std::optional<Local::LocalProduitUnite> retiree = co_await std::move(retrait);
    // The server is checked only if a deletion was requested, under the key built from the removed
    // unit's identifier.
    if (retiree && retiree->synced)
        Async::launch(verifier(verification(container), QStringList(QStringLiteral("suppression_unite:") + retiree->id), std::move(surRefus)));
}

const State::Family<State::StreamProvider<std::vector<Local::LocalProduitUnite>>, QString> unitesByProduitProvider{
    [](State::Ref &ref, QString produitId) {
        auto base = ref.watch(Local::appDatabaseProvider);
        return base->watchUnitesByProduit(produitId);
    },
    {.name = QStringLiteral("unitesByProduit")}};

} // namespace Kovalu::Stock

namespace Kovalu::Stock {

const State::NotifierProvider<ProduitUnitesCrudNotifier> produitUnitesCrudProvider{
    {.name = QStringLiteral("produitUnitesCrud")}};

} // namespace Kovalu::Stock
