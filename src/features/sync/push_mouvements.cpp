/*
 * Sends a shop's waiting stock movements, and tells the server which quotes were turned into
 * sales. pushMouvements serves both sides of the sales steps, avantVentes choosing the movements
 * that go before them or those that follow. It tries the whole selection in one request, then one
 * request per movement when the batch is refused or keeps failing on the server. The failure
 * memory in passe.pannes() links one pass to the next, so that one movement the server fails on
 * can be told from a server that is down.
 */
#include "features/sync/push_mouvements.h"

#include "data/local/tables.h"
#include "features/sync/sync_regles.h"

#include <algorithm>
#include <span>

namespace Kovalu::Sync {

namespace {

// Serves both as the incident type and as the prefix of the keys in the failure memory.
const QString kMouvement = QStringLiteral("mouvement");
const QString kEntree = QStringLiteral("ENTREE");

// An entry without a purchase price goes before the sales. A priced one does so only when no sale
// of its product is listed or when it is dated strictly before the first: with a first sale at
// 10:00, an entry of 9:00 goes before and one of 10:00 after. Movements of other types follow the
// sales.
bool avantLesVentes(const Local::LocalMouvementsStockData &m, const QHash<QString, QDateTime> &premieresVentes)
{
    if (m.typeMouvement != kEntree)
        return false;
    const auto premiere = premieresVentes.constFind(m.produitId);
    return !prixAchatDuMotif(m.motif) || premiere == premieresVentes.constEnd() || m.dateMouvement < *premiere;
}

bool estEntreeAuPrix(const Local::LocalMouvementsStockData &m)
{
    return m.typeMouvement == kEntree && prixAchatDuMotif(m.motif);
}

// Per product, its earliest sale still waiting after the sales steps, leaving out the sales
// refused with an incident, which may wait for good. The map read before the pass cannot say
// whether those sales left: a postponed step or a held sale keeps them here.
QHash<QString, QDateTime> ventesRestantesParProduit(Local::Requetes &r, const QString &boutiqueId)
{
    QSet<QString> refusees;
    // An informative incident is a mere notice and does not leave the sale out.
    for (const auto &incident : r.getIncidents(QStringList{boutiqueId})) {
        if (incident.type == u"vente" && !incident.informatif)
            refusees.insert(incident.elementId);
    }
    QHash<QString, QDateTime> premieres;
    for (const auto &vente : r.getVentesNonSync(boutiqueId)) {
        if (refusees.contains(vente.idLocal))
            continue;
        for (const auto &ligne : r.getLignesByVente(vente.idLocal)) {
            if (!ligne.produitId)
                continue;
            // Keeps the earliest date whatever order the sales are read in.
            auto premiere = premieres.find(*ligne.produitId);
            if (premiere == premieres.end())
                premieres.insert(*ligne.produitId, vente.dateVente);
            else if (vente.dateVente < *premiere)
                *premiere = vente.dateVente;
        }
    }
    return premieres;
}

QString cle(const Local::LocalMouvementsStockData &mouvement)
{
    return kMouvement + u':' + mouvement.id;
}

QStringList cles(const std::vector<Local::LocalMouvementsStockData> &mouvements)
{
    QStringList cles;
    for (const auto &m : mouvements)
        cles << cle(m);
    return cles;
}

QString libelle(const Local::LocalMouvementsStockData &mouvement)
{
    return QStringLiteral("Le mouvement de stock « ") + mouvement.produitNom + QStringLiteral(" »");
}

// Sends the lot in one request and marks the movements listed in the answer; one the answer leaves
// out stays waiting. The lot is taken by value because the coroutine reads it again after the
// request, when a caller's temporary could be gone.
QCoro::Task<int> envoyer(const Passe &passe, QString boutiqueId, std::vector<Local::LocalMouvementsStockData> lot)
{
    Models::SyncPushRequest requete{.boutiqueId = boutiqueId};
    for (const auto &m : lot)
        requete.mouvementsStock.append(mouvementIn(m));
    auto appel = passe.appel([&passe, requete] { return passe.sync().push(requete); });
    const Models::SyncPushResponse reponse = co_await std::move(appel);
    const QDateTime quand = passe.maintenant();
    auto marquage = passe.base().transaction([boutiqueId, lot, quand, resultats = reponse.mouvementsStock](Local::Requetes &r) {
        for (const auto &resultat : resultats) {
            // A result for a movement outside this lot changes nothing on the device.
            if (std::none_of(lot.begin(), lot.end(), [&](const auto &m) { return m.id == resultat.idLocal; }))
                continue;
            r.marquerMouvementSync(resultat.idLocal);
            // The old incident is lifted before a warning is raised: they share type and
            // identifier, so the reverse order would erase the warning.
            r.leverIncident(kMouvement, resultat.idLocal);
            if (resultat.avertissement)
                r.signalerIncident(boutiqueId, resultat.idLocal, QStringLiteral("Un mouvement de stock"),
                                   *resultat.avertissement, kMouvement, true, quand);
        }
    });
    co_await std::move(marquage);
    co_return int(reponse.mouvementsStock.size());
}

} // namespace

// The purchase price is taken from the motive for entries only; a movement of another type goes
// without one, whatever its motive says.
Models::MouvementStockIn mouvementIn(const Local::LocalMouvementsStockData &mouvement)
{
    return {
        .idLocal = mouvement.id,
        .produitId = mouvement.produitId,
        .produitNom = mouvement.produitNom,
        .typeMouvement = mouvement.typeMouvement,
        .quantite = int(mouvement.quantite),
        .motif = mouvement.motif,
        .auteurNom = mouvement.auteurNom,
        .dateMouvement = mouvement.dateMouvement,
        .prixAchatUnitaire = mouvement.typeMouvement == kEntree ? prixAchatDuMotif(mouvement.motif) : std::nullopt,
        .unite = mouvement.unite,
    };
}

// Given the same premieresVentes, the calls with avantVentes true and false split the movements
// without overlap, since avantLesVentes gives one answer for each.
QCoro::Task<int> pushMouvements(Passe passe, QString boutiqueId, bool avantVentes, QHash<QString, QDateTime> premieresVentes)
{
    auto lire = passe.base().executer([boutiqueId, avantVentes, premieresVentes](Local::Requetes &r) {
        std::vector<Local::LocalMouvementsStockData> gardes;
        auto mouvements = r.getMouvementsNonSync(boutiqueId);
        if (mouvements.empty())
            return gardes;
        // In both calls, movements of a product the server has not received wait for that product.
        const QSet<QString> enAttente = r.produitsNonEnvoyes(boutiqueId);
        for (auto &m : mouvements) {
            if (!enAttente.contains(m.produitId) && avantLesVentes(m, premieresVentes) == avantVentes)
                gardes.push_back(std::move(m));
        }
        if (!avantVentes && std::any_of(gardes.begin(), gardes.end(), estEntreeAuPrix)) {
            const QHash<QString, QDateTime> restantes = ventesRestantesParProduit(r, boutiqueId);
            // A priced entry of 11:00 is held while a sale of 10:00 of the same product is still
            // here, and leaves if the earliest one remaining is of 12:00. On equal dates it is
            // held.
            std::erase_if(gardes, [&](const Local::LocalMouvementsStockData &m) {
                const auto vente = restantes.constFind(m.produitId);
                return estEntreeAuPrix(m) && vente != restantes.constEnd() && *vente <= m.dateMouvement;
            });
        }
        return gardes;
    });
    const std::vector<Local::LocalMouvementsStockData> mouvements = co_await std::move(lire);
    if (mouvements.empty())
        co_return 0;
    // Points into mouvements, which is const and outlives this list, so the addresses stay valid.
    std::vector<std::pair<const Local::LocalMouvementsStockData *, Core::AppException>> pannes;
    try {
        auto envoi = envoyer(passe, boutiqueId, mouvements);
        const int pris = co_await std::move(envoi);
        passe.pannes().oublier(cles(mouvements));
        co_return pris;
    } catch (const Core::AppException &erreur) {
        // A first server failure of the batch is noted and postpones the step. Once the memory
        // holds an earlier one, the movements go one by one below, to find which of them the
        // server fails on.
        if (estPanneServeur(erreur) && !passe.pannes().recidive(cles(mouvements))) {
            passe.pannes().noterLot(cles(mouvements));
            throw;
        }
        // A refusal of the batch does not tell which movement caused it, so they are all sent
        // again one by one; an error that is no refusal leaves here.
        if (!estPanneServeur(erreur))
            relancerSiPasRefus(erreur);
        else if (mouvements.size() == 1)
            pannes.emplace_back(&mouvements.front(), erreur); // already sent alone
    }
    int pris = 0;
    using Mouvements = std::span<const Local::LocalMouvementsStockData>;
    // Empty when a lone movement has just failed again, as resending it would only repeat the same
    // request.
    const Mouvements aRenvoyer = pannes.empty() ? Mouvements(mouvements) : Mouvements();
    for (const Local::LocalMouvementsStockData &mouvement : aRenvoyer) {
        std::optional<Core::AppException> refus;
        try {
            auto envoi = envoyer(passe, boutiqueId, {mouvement});
            pris += co_await std::move(envoi);
            passe.pannes().oublier({cle(mouvement)});
        } catch (const Core::AppException &erreur) {
            if (estPanneServeur(erreur)) {
                pannes.emplace_back(&mouvement, erreur);
            } else {
                relancerSiPasRefus(erreur);
                refus = erreur;
            }
        }
        if (!refus)
            continue;
        // Needs both the kind and the text: any other conflict becomes an incident. The renamed
        // movement raises none and leaves at the next pass.
        if (refus->kind() == Core::AppException::Kind::Conflict
            && refus->message().contains(u"Identifiant de mouvement déjà utilisé")) {
            // Another movement holds the identifier there: this one takes a new one, still waiting.
            auto renommage = passe.base().executer([ancien = mouvement.id, nouveau = passe.uuids().next()](Local::Requetes &r) {
                return r.renommerMouvementEnAttente(ancien, nouveau);
            });
            co_await std::move(renommage);
            continue;
        }
        auto signalement = signaler(passe, boutiqueId, mouvement.id, libelle(mouvement), refus->message(), kMouvement);
        co_await std::move(signalement);
    }
    // Nothing of several went through: the server is down, not broken on one movement.
    if (mouvements.size() > 1 && pris == 0 && pannes.size() == mouvements.size()) {
        // Noted as a batch, so noterSeul counts nothing against a single movement. Of 3 sent, 3
        // failures end here, while 2 failures and 1 refusal go on to the count below, since the
        // server did answer.
        passe.pannes().noterLot(cles(mouvements));
        pannes.back().second.raise();
    }
    for (const auto &[mouvement, panne] : pannes) {
        // Failures of a movement sent alone add up from pass to pass, and the incident comes once
        // the count reaches the threshold. The movement stays waiting either way.
        if (passe.pannes().noterSeul(cle(*mouvement)) < PannesServeur::kPassesSeulAvantIncident)
            continue;
        auto signalement = signaler(passe, boutiqueId, mouvement->id, libelle(*mouvement), panne.message(), kMouvement);
        co_await std::move(signalement);
    }
    co_return pris;
}

// Relies on the query returning only sales that carry a devisId, which is dereferenced for the
// request.
QCoro::Task<int> pushConversionsDevis(Passe passe, QString boutiqueId)
{
    auto lire = passe.base().executer([boutiqueId](Local::Requetes &r) { return r.getConversionsDevisEnAttente(boutiqueId); });
    const std::vector<Local::LocalVente> ventes = co_await std::move(lire);
    int pris = 0;
    for (const Local::LocalVente &vente : ventes) {
        std::optional<Core::AppException> echec;
        try {
            auto appel = passe.appel([&passe, devisId = *vente.devisId, idLocal = vente.idLocal] {
                return passe.devis().convertir(devisId, idLocal);
            });
            co_await std::move(appel);
        } catch (const Core::AppException &erreur) {
            relancerSiPasRefus(erreur);
            echec = erreur;
        }
        // Conflict and not found are final answers: the conversion is not asked for again. Only
        // the conflict leaves a notice.
        const bool conflit = echec && echec->kind() == Core::AppException::Kind::Conflict;
        if (echec && !conflit && echec->kind() != Core::AppException::Kind::NotFound)
            continue; // tried again at the next pass
        if (conflit) {
            auto signalement = signaler(passe, boutiqueId, vente.idLocal,
                                        QStringLiteral("Le devis encaissé le ") + dateCourte(vente.dateVente),
                                        echec->message(), QStringLiteral("devis"), true);
            co_await std::move(signalement);
        }
        // Cleared after the notice, so that an error while raising it leaves the conversion
        // waiting for the next pass.
        auto effacement = passe.base().executer([id = vente.idLocal](Local::Requetes &r) { r.marquerDevisConverti(id); });
        co_await std::move(effacement);
        pris += echec ? 0 : 1;
    }
    co_return pris;
}

} // namespace Kovalu::Sync
