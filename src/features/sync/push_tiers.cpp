#include "features/sync/push_tiers.h"

#include "core/errors/server_error.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Sync {

namespace {

QString libelle(const Local::LocalTier &tier)
{
    QString texte = (tier.typeTiers == QLatin1String(Models::TierModel::kClient) ? QStringLiteral("Le client ")
                                                                                  : QStringLiteral("Le fournisseur "))
                    + tier.nom;
    if (tier.telephone && !tier.telephone->isEmpty())
        texte += QStringLiteral(" (") + *tier.telephone + u')';
    return texte;
}

// What the server was sent: a change to any of these while the request was in flight must go too.
bool memeEnvoi(const Local::LocalTier &a, const Local::LocalTier &b)
{
    return a.boutiqueId == b.boutiqueId && a.nom == b.nom && a.telephone == b.telephone && a.typeTiers == b.typeTiers
           && a.soldeInitial == b.soldeInitial;
}

} // namespace

QCoro::Task<void> envoyerTier(Local::AppDatabase &base, Remote::TiersApi &api, Local::LocalTier tier)
{
    Models::TierCreateRequest requete{.id = tier.id, .boutiqueId = tier.boutiqueId, .nom = tier.nom,
                                      .telephone = tier.telephone, .typeTiers = tier.typeTiers};
    if (tier.soldeInitial > 0)
        requete.soldeInitial = tier.soldeInitial;
    auto appel = Core::guardDio(api.createTier(requete));
    const Models::TierModel serveur = co_await std::move(appel);
    auto marquage = base.transaction([tier, serveur](Local::Requetes &r) {
        const auto actuel = Local::OperationsTiers::getTier(r, tier.id);
        if (!actuel || !memeEnvoi(*actuel, tier))
            return;
        Local::LocalTiersCompanion c;
        c.soldeDu = Local::OperationsTiers::soldeLocalDepuisServeur(r, tier.boutiqueId, tier.id, serveur.soldeDu);
        c.telephone = serveur.telephone;
        c.synced = true;
        r.mettreAJourLigne(Local::Tables::localTiers(), c.colonnes(), tier.id);
    });
    co_await std::move(marquage);
}

QCoro::Task<void> signalerRefusTier(Local::AppDatabase &base, Local::LocalTier tier, Core::AppException refus)
{
    auto signalement = base.signalerIncident(tier.boutiqueId, tier.id, libelle(tier),
                                             refus.message() + QStringLiteral(" Corrigez sa fiche."), QStringLiteral("client"));
    co_await std::move(signalement);
}

QCoro::Task<int> pushTiers(Passe passe, QString boutiqueId)
{
    auto lecture = passe.base().executer([boutiqueId](Local::Requetes &r) {
        std::vector<Local::LocalTier> enAttente;
        for (auto &tier : Local::OperationsTiers::getTiersByBoutique(r, boutiqueId)) {
            if (!tier.synced)
                enAttente.push_back(std::move(tier));
        }
        return enAttente;
    });
    const std::vector<Local::LocalTier> enAttente = co_await std::move(lecture);
    int envoyes = 0;
    for (const Local::LocalTier &tier : enAttente) {
        passe.arret().throwIfStopped();
        std::optional<Core::AppException> refus;
        try {
            auto envoi = envoyerTier(passe.base(), passe.comptes(), tier);
            co_await std::move(envoi);
        } catch (const Core::AppException &erreur) {
            if (interrompt(erreur))
                throw;
            refus = erreur;
        }
        if (refus) {
            auto signalement = signalerRefusTier(passe.base(), tier, *refus);
            co_await std::move(signalement);
            continue;
        }
        auto levee = passe.base().leverIncident(QStringLiteral("client"), tier.id);
        co_await std::move(levee);
        ++envoyes;
    }
    co_return envoyes;
}

} // namespace Kovalu::Sync
