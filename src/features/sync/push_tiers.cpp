/*
 * Sends the unsynced customers and suppliers of a shop one at a time and brings each local row in
 * line with the server's answer. pushTiers reads the waiting rows once, then hands each to
 * envoyerTier, which either marks the row synced or, on a number conflict, ties it to the record
 * the server already holds. A failure that does not interrupt the pass goes through
 * signalerRefusTier and the loop moves on; a success clears the record's earlier incident.
 */
#include "features/sync/push_tiers.h"

#include "core/errors/server_error.h"
#include "core/utils/telephone.h"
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
    // soldeDu is not compared: it is not part of the request, so a sale that moves it meanwhile
    // does not stop the row from being marked.
    return a.boutiqueId == b.boutiqueId && a.nom == b.nom && a.telephone == b.telephone && a.typeTiers == b.typeTiers
           && a.soldeInitial == b.soldeInitial;
}

} // namespace

namespace {

// The server's record whose number is the local record's: one of the same kind first, else one
// of the other kind (the conflict then names it), else none.
std::optional<Models::TierModel> titulaireDuNumero(const QList<Models::TierModel> &serveur, const Local::LocalTier &tier)
{
    // Kept as second choice until the whole list is read. For a local customer, a list of supplier
    // A then customer B with the same number gives B; with A alone it gives A. The caller must
    // have checked that tier.telephone is set, since it is dereferenced here.
    std::optional<Models::TierModel> autreGenre;
    for (const Models::TierModel &t : serveur) {
        if (!Core::memeTelephone(t.telephone, *tier.telephone))
            continue;
        if (t.typeTiers == tier.typeTiers)
            return t;
        if (!autreGenre)
            autreGenre = t;
    }
    return autreGenre;
}

QString conflitAutreGenre(const Local::LocalTier &tier, const Models::TierModel &titulaire)
{
    const bool clientServeur = titulaire.typeTiers == QLatin1String(Models::TierModel::kClient);
    const bool clientLocal = tier.typeTiers == QLatin1String(Models::TierModel::kClient);
    return u"Le numéro "_s + tier.telephone.value_or(QString()) + u" est déjà celui "_s
           + (clientServeur ? u"du client"_s : u"du fournisseur"_s) + u' ' + titulaire.nom
           + u". Changez le numéro de "_s + (clientLocal ? u"ce client"_s : u"ce fournisseur"_s) + u'.';
}

} // namespace

// Returns the local record as it stands after the exchange. A conflict is settled by searching the
// server for the same number; when that finds nobody, or the record has no number, the original
// conflict is thrown again.
QCoro::Task<Local::LocalTier> envoyerTier(Local::AppDatabase &base, Remote::TiersApi &api, Local::LocalTier tier)
{
    Models::TierCreateRequest requete{.id = tier.id, .boutiqueId = tier.boutiqueId, .nom = tier.nom,
                                      .telephone = tier.telephone, .typeTiers = tier.typeTiers};
    if (tier.soldeInitial > 0)
        requete.soldeInitial = tier.soldeInitial;
    std::optional<Models::TierModel> serveur;
    // The conflict is carried out of the handler because C++ forbids co_await inside a catch
    // block, and settling it needs two more waits.
    std::exception_ptr conflit;
    try {
        auto appel = Core::guardDio(api.createTier(requete));
        serveur = co_await std::move(appel);
    } catch (const Core::ConflictException &) {
        conflit = std::current_exception();
    }
    if (conflit) {
        // The number is known there already: the same person is taken over, never doubled.
        if (!tier.telephone || tier.telephone->isEmpty())
            std::rethrow_exception(conflit);
        auto recherche = Core::guardDio(api.listTiers(tier.boutiqueId, 0, tier.telephone));
        const QList<Models::TierModel> memeNumero = co_await std::move(recherche);
        const std::optional<Models::TierModel> titulaire = titulaireDuNumero(memeNumero, tier);
        if (!titulaire)
            std::rethrow_exception(conflit);
        // A customer must not be merged into a supplier, nor the reverse, so this becomes a
        // conflict whose text names the holder and the record to correct.
        if (titulaire->typeTiers != tier.typeTiers)
            throw Core::ConflictException(conflitAutreGenre(tier, *titulaire), 409);
        auto c = Local::LocalTiersCompanion::insert(titulaire->id, titulaire->boutiqueId, titulaire->nom,
                                                   titulaire->typeTiers);
        c.telephone = titulaire->telephone;
        c.soldeDu = titulaire->soldeDu;
        c.fideliteAchats = titulaire->fideliteAchats;
        c.fidelitePoints = titulaire->fidelitePoints;
        auto rattachement = base.rattacherTier(tier.id, c);
        co_return co_await std::move(rattachement);
    }
    auto marquage = base.transaction([tier, reponse = *serveur](Local::Requetes &r) {
        const auto actuel = Local::OperationsTiers::getTier(r, tier.id);
        // The row is read again inside the transaction. If it was edited during the request, it is
        // returned without touching synced; if it was deleted, the copy that was sent is returned.
        if (!actuel || !memeEnvoi(*actuel, tier))
            return actuel.value_or(tier);
        Local::LocalTiersCompanion c;
        // Computed in the same transaction as the write, so no local change can slip in between
        // the balance read and the row update.
        c.soldeDu = Local::OperationsTiers::soldeLocalDepuisServeur(r, tier.boutiqueId, tier.id, reponse.soldeDu);
        c.telephone = reponse.telephone;
        c.synced = true;
        r.mettreAJourLigne(Local::Tables::localTiers(), c.colonnes(), tier.id);
        return Local::OperationsTiers::getTier(r, tier.id).value_or(tier);
    });
    co_return co_await std::move(marquage);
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
            // These failures would hit the following records too, so the step ends here and the
            // remaining rows stay unsynced for another pass.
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
        // Counts the records the server accepted or already held, including one edited during its
        // request and therefore still waiting.
        ++envoyes;
    }
    co_return envoyes;
}

} // namespace Kovalu::Sync
