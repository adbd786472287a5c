#include "features/sync/recu_config_repository.h"

#include "data/local/catalogue_operations.h"
#include "data/local/tables.h"

namespace Kovalu::Sync {

namespace {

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

} // namespace

RecuConfigRepository::RecuConfigRepository(std::shared_ptr<Local::AppDatabase> base,
                                           std::shared_ptr<Remote::RecuConfigApi> api)
    : _base(std::move(base)), _api(std::move(api))
{
}

QCoro::Task<int> RecuConfigRepository::push(QString boutiqueId)
{
    auto lecture = _base->getRecuConfigNonSync(boutiqueId);
    const std::optional<Local::LocalRecuConfig> envoyee = co_await std::move(lecture);
    if (!envoyee)
        co_return 0;
    auto envoi = _api->put(boutiqueId, distante(*envoyee));
    co_await std::move(envoi);
    auto marquage = _base->transaction([envoyee = *envoyee](Local::Requetes &r) {
        if (Local::OperationsCatalogue::getRecuConfig(r, envoyee.boutiqueId) != envoyee)
            return;
        Local::LocalRecuConfigsCompanion c;
        c.synced = true;
        r.mettreAJour(Local::Tables::localRecuConfigs(), c.colonnes(), u"boutique_id = ?"_qs, {envoyee.boutiqueId});
    });
    co_await std::move(marquage);
    co_return 1;
}

QCoro::Task<void> RecuConfigRepository::pull(QString boutiqueId)
{
    auto lecture = _base->getRecuConfig(boutiqueId);
    const std::optional<Local::LocalRecuConfig> avant = co_await std::move(lecture);
    if (avant && !avant->synced)
        co_return;
    auto demande = _api->get(boutiqueId);
    const std::optional<Remote::RecuConfigDistante> copie = co_await std::move(demande);
    if (!copie)
        co_return;
    auto ecriture = _base->transaction([boutiqueId, avant, ligne = ligneSynchronisee(boutiqueId, *copie)](Local::Requetes &r) {
        if (Local::OperationsCatalogue::getRecuConfig(r, boutiqueId) == avant)
            Local::OperationsCatalogue::upsertRecuConfig(r, ligne);
    });
    co_await std::move(ecriture);
}

} // namespace Kovalu::Sync
