/*
 * Maps one shop's receipt settings between three shapes: the database row, the server's copy and
 * the model the callers use. Four helpers do the field copying, and they alone decide how `synced`
 * and `updatedAt` are set, so the methods deal only with order and conflicts. Each write that
 * follows a wait on the server or the secure store compares again inside a database transaction,
 * because the row may have changed during that wait. `save` writes without comparing, so the
 * latest edit wins locally.
 */
#include "features/sync/recu_config_repository.h"

#include "data/local/catalogue_operations.h"
#include "data/local/tables.h"

namespace Kovalu::Sync {

namespace {

// The upload keeps the row's own `updatedAt`, so the server receives the time of the local edit,
// not the time of sending.
Remote::RecuConfigDistante distante(const Local::LocalRecuConfig &ligne)
{
    return {.nomBoutique = ligne.nomBoutique,
            .adresse = ligne.adresse,
            .telephone = ligne.telephone,
            .entete = ligne.entete,
            .piedMessage = ligne.piedMessage,
            .afficherLogo = ligne.afficherLogo,
            .afficherVendeur = ligne.afficherVendeur,
            .couleurPrincipale = ligne.couleurPrincipale,
            .couleurSecondaire = ligne.couleurSecondaire,
            .updatedAt = ligne.updatedAt};
}

// Takes the server's date and sets `synced` to true, so a row written from a pull is not picked up
// by the next push.
Local::LocalRecuConfigsCompanion ligneSynchronisee(const QString &boutiqueId, const Remote::RecuConfigDistante &copie)
{
    auto ligne = Local::LocalRecuConfigsCompanion::insert(boutiqueId);
    ligne.nomBoutique = copie.nomBoutique;
    ligne.adresse = copie.adresse;
    ligne.telephone = copie.telephone;
    ligne.entete = copie.entete;
    ligne.piedMessage = copie.piedMessage;
    ligne.afficherLogo = copie.afficherLogo;
    ligne.afficherVendeur = copie.afficherVendeur;
    ligne.couleurPrincipale = copie.couleurPrincipale;
    ligne.couleurSecondaire = copie.couleurSecondaire;
    ligne.updatedAt = copie.updatedAt;
    ligne.synced = true;
    return ligne;
}

// Drops `updatedAt` and `synced`: callers see the settings but not their upload state.
Models::ReceiptConfig depuisLigne(const Local::LocalRecuConfig &ligne)
{
    return {.nomBoutique = ligne.nomBoutique,
            .adresse = ligne.adresse,
            .telephone = ligne.telephone,
            .entete = ligne.entete,
            .piedMessage = ligne.piedMessage,
            .afficherLogo = ligne.afficherLogo,
            .afficherVendeur = ligne.afficherVendeur,
            .couleurPrincipale = ligne.couleurPrincipale,
            .couleurSecondaire = ligne.couleurSecondaire};
}

// The counterpart of `ligneSynchronisee` for edits made on the device: `synced` false is what
// makes `push` find the row. The caller passes the date.
Local::LocalRecuConfigsCompanion ligneLocale(const QString &boutiqueId, const Models::ReceiptConfig &reglages,
                                            const QDateTime &maintenant)
{
    auto ligne = Local::LocalRecuConfigsCompanion::insert(boutiqueId);
    ligne.nomBoutique = reglages.nomBoutique;
    ligne.adresse = reglages.adresse;
    ligne.telephone = reglages.telephone;
    ligne.entete = reglages.entete;
    ligne.piedMessage = reglages.piedMessage;
    ligne.afficherLogo = reglages.afficherLogo;
    ligne.afficherVendeur = reglages.afficherVendeur;
    ligne.couleurPrincipale = reglages.couleurPrincipale;
    ligne.couleurSecondaire = reglages.couleurSecondaire;
    ligne.updatedAt = maintenant;
    ligne.synced = false;
    return ligne;
}

} // namespace

// `store` may be null, and `load` tests it; `base` and `api` are used without a test, so they must
// be set.
RecuConfigRepository::RecuConfigRepository(std::shared_ptr<Local::AppDatabase> base,
                                           std::shared_ptr<Remote::RecuConfigApi> api,
                                           std::shared_ptr<Core::SecureStorageService> store)
    : _base(std::move(base)), _api(std::move(api)), _store(std::move(store))
{
}

// The parameter is taken by value so that the coroutine keeps its own copy across its waits.
QCoro::Task<Models::ReceiptConfig> RecuConfigRepository::load(QString boutiqueId)
{
    auto lecture = _base->getRecuConfig(boutiqueId);
    const std::optional<Local::LocalRecuConfig> ligne = co_await std::move(lecture);
    if (ligne)
        co_return depuisLigne(*ligne);
    if (!_store)
        co_return Models::ReceiptConfig{};
    std::optional<QString> ancien;
    try {
        auto lectureAncienne = _store->getAncienRecuConfig();
        ancien = co_await std::move(lectureAncienne);
    } catch (const Async::Cancelled &) {
        // Must come before the catch-all, which would otherwise turn a cancelled load into an
        // answer of default settings.
        throw;
    } catch (...) {
        ancien.reset(); // an unreadable store counts as no old copy
    }
    const std::optional<Models::ReceiptConfig> migre = Models::ReceiptConfig::tryDecode(ancien);
    if (!migre)
        co_return Models::ReceiptConfig{}; // an undecodable copy stays where it is
    // Only when no row appeared meanwhile: a save made during the read wins over the old copy.
    auto ecriture = _base->transaction([boutiqueId, nouvelle = ligneLocale(boutiqueId, *migre, _base->maintenant())](Local::Requetes &r) {
        // A row found here makes the transaction answer false and leaves that row untouched.
        if (Local::OperationsCatalogue::getRecuConfig(r, boutiqueId))
            return false;
        Local::OperationsCatalogue::upsertRecuConfig(r, nouvelle);
        return true;
    });
    const bool ecrite = co_await std::move(ecriture);
    // Reached only once the transaction has succeeded: if it throws, the old copy is still there
    // for another load. It is also erased when a row already existed, since that row has replaced
    // it.
    auto effacement = _store->effacerAncienRecuConfig();
    co_await std::move(effacement);
    if (!ecrite) {
        // The migrated values were not stored, so the caller must get the row that won. If that
        // row has gone again, the migrated values are returned after all.
        auto relecture = _base->getRecuConfig(boutiqueId);
        const std::optional<Local::LocalRecuConfig> actuelle = co_await std::move(relecture);
        if (actuelle)
            co_return depuisLigne(*actuelle);
    }
    co_return *migre;
}

QCoro::Task<void> RecuConfigRepository::save(QString boutiqueId, Models::ReceiptConfig reglages)
{
    auto ecriture = _base->upsertRecuConfig(ligneLocale(boutiqueId, reglages, _base->maintenant()));
    co_await std::move(ecriture);
}

Async::Stream<std::optional<Models::ReceiptConfig>> RecuConfigRepository::watch(QString boutiqueId)
{
    return _base->watchRecuConfig(boutiqueId).map([](const std::optional<Local::LocalRecuConfig> &ligne) {
        return ligne ? std::optional<Models::ReceiptConfig>(depuisLigne(*ligne)) : std::nullopt;
    });
}

// The sent row is kept as a snapshot and compared after the upload. For example, a row dated 10:00
// is being sent when a save dates it 10:01: the two differ, `synced` stays false, and the answer
// is still 1 because the server took a copy. If `put` throws, nothing is marked and the row keeps
// waiting.
QCoro::Task<int> RecuConfigRepository::push(QString boutiqueId)
{
    auto lecture = _base->getRecuConfigNonSync(boutiqueId);
    const std::optional<Local::LocalRecuConfig> envoyee = co_await std::move(lecture);
    if (!envoyee)
        co_return 0;
    auto envoi = _api->put(boutiqueId, distante(*envoyee));
    co_await std::move(envoi);
    auto marquage = _base->transaction([envoyee = *envoyee](Local::Requetes &r) {
        // A row deleted meanwhile also counts as different, since an empty optional never equals a
        // value.
        if (Local::OperationsCatalogue::getRecuConfig(r, envoyee.boutiqueId) != envoyee)
            return;
        // Only `synced` is set on this companion; the settings and their date are left out of it.
        Local::LocalRecuConfigsCompanion c;
        c.synced = true;
        r.mettreAJourLigne(Local::Tables::localRecuConfigs(), c.colonnes(), envoyee.boutiqueId);
    });
    co_await std::move(marquage);
    co_return 1;
}

QCoro::Task<void> RecuConfigRepository::pull(QString boutiqueId)
{
    auto lecture = _base->getRecuConfig(boutiqueId);
    const std::optional<Local::LocalRecuConfig> avant = co_await std::move(lecture);
    // Leaves before any request when a local edit is waiting, so the server's copy cannot replace
    // it.
    if (avant && !avant->synced)
        co_return;
    auto demande = _api->get(boutiqueId);
    const std::optional<Remote::RecuConfigDistante> copie = co_await std::move(demande);
    if (!copie)
        co_return;
    auto ecriture = _base->transaction([boutiqueId, avant, ligne = ligneSynchronisee(boutiqueId, *copie)](Local::Requetes &r) {
        // Two empty optionals are equal, so a shop without a row before and after the request gets
        // its first row here. A row created or changed during the request differs from `avant`,
        // and the fetched copy is dropped.
        if (Local::OperationsCatalogue::getRecuConfig(r, boutiqueId) == avant)
            Local::OperationsCatalogue::upsertRecuConfig(r, ligne);
    });
    co_await std::move(ecriture);
}

} // namespace Kovalu::Sync

namespace Kovalu::Sync {

// The repository shares ownership of what it is given, so an instance already handed out keeps its
// database usable for a task still running.
const State::Provider<std::shared_ptr<RecuConfigRepository>> recuConfigRepositoryProvider{
    [](State::Ref &ref) {
        return std::make_shared<RecuConfigRepository>(ref.watch(Local::appDatabaseProvider),
                                               ref.watch(Remote::recuConfigApiProvider),
                                               ref.watch(Core::secureStorageProvider));
    },
    {.name = QStringLiteral("recuConfigRepository")}};

} // namespace Kovalu::Sync
