/*
 * Reads a shop's waiting sales in one snapshot, sets aside those that depend on something the
 * server lacks, and sends the rest in batches from oldest to newest. Each batch goes through
 * envoyerLot, which decides between success, postponement and resending sale by sale, while
 * envoyer makes the request and appliquerReponse writes the answer locally. The counters in
 * passe.pannes() carry server errors from one attempt to later ones, so a repeated failure is told
 * apart from a passing one.
 */
#include "features/sync/push_ventes.h"

#include "data/local/ventes_a_envoyer.h"
#include "features/sync/sync_regles.h"

#include <algorithm>
#include <span>

namespace Kovalu::Sync {

namespace {

// The sale exactly as read before sending; marking later compares the stored sale and lines with
// this copy.
struct VenteLue {
    Local::LocalVente vente;
    std::vector<Local::LocalLignesVenteData> lignes;
};

struct Lecture {
    std::vector<VenteLue> ventes;
    EnAttenteServeur attente;
};

QString libelle(const Local::LocalVente &vente)
{
    return QStringLiteral("Vente du ") + dateCourte(vente.dateVente) + QStringLiteral(" (") + montantCourt(vente.montantTotal)
           + u')';
}

// Marks the answered sales and clears their incidents in one transaction. The batch is moved into
// the closure because marquages keeps pointers to its elements, which must stay valid until
// marquerSiInchangees has run.
QCoro::Task<int> appliquerReponse(const Passe &passe, std::vector<VenteLue> lot, Models::SyncPushResponse reponse)
{
    auto marquage = passe.base().transaction([lot = std::move(lot), resultats = reponse.ventes](Local::Requetes &r) {
        std::vector<Local::VentesAEnvoyer::Marquage> marquages;
        QStringList incidents;
        for (const auto &resultat : resultats) {
            const auto envoyee = std::find_if(lot.begin(), lot.end(),
                                              [&](const VenteLue &v) { return v.vente.idLocal == resultat.idLocal; });
            if (envoyee == lot.end())
                continue; // not sent in this request: nothing read to compare with
            const auto numero = resultat.numero ? std::optional<qint64>(*resultat.numero) : std::nullopt;
            marquages.push_back({&envoyee->vente, &envoyee->lignes, resultat.venteId, numero});
            // The incident is cleared even if the sale was edited meanwhile and stays unmarked,
            // since the server did accept it.
            incidents << resultat.idLocal;
        }
        Local::VentesAEnvoyer::marquerSiInchangees(r, marquages);
        for (const QString &id : incidents)
            r.leverIncident(QStringLiteral("vente"), id);
    });
    co_await std::move(marquage);
    co_return int(reponse.ventes.size());
}

QCoro::Task<int> envoyer(const Passe &passe, QString boutiqueId, std::vector<VenteLue> lot)
{
    Models::SyncPushRequest requete{.boutiqueId = boutiqueId};
    for (const VenteLue &v : lot)
        requete.ventes.append(venteIn(v.vente, v.lignes));
    auto appel = passe.appel([&passe, requete] { return passe.sync().push(requete); });
    Models::SyncPushResponse reponse = co_await std::move(appel);
    auto application = appliquerReponse(passe, std::move(lot), std::move(reponse));
    co_return co_await std::move(application);
}

// The prefix keeps sales apart from other kinds of records in the failure counters; all calls to
// passe.pannes() here must build keys this way.
QString cle(const VenteLue &vente)
{
    return QStringLiteral("vente:") + vente.vente.idLocal;
}

QStringList cles(const std::vector<VenteLue> &lot)
{
    QStringList cles;
    for (const VenteLue &v : lot)
        cles << cle(v);
    return cles;
}

// Sends one batch and returns the number of sales taken. A refusal leads to a resend sale by sale,
// as does a server error once recidive recognises the batch; other failures are thrown on. It
// passes copies of lot to envoyer, because pannes points into lot until the end.
QCoro::Task<int> envoyerLot(const Passe &passe, QString boutiqueId, std::vector<VenteLue> lot)
{
    std::vector<std::pair<const VenteLue *, Core::AppException>> pannes;
    try {
        auto envoi = envoyer(passe, boutiqueId, lot);
        const int pris = co_await std::move(envoi);
        passe.pannes().oublier(cles(lot));
        co_return pris;
    } catch (const Core::AppException &erreur) {
        // A first server error only notes the batch and postpones the step, without blaming a
        // sale.
        if (estPanneServeur(erreur) && !passe.pannes().recidive(cles(lot))) {
            passe.pannes().noterLot(cles(lot));
            throw;
        }
        if (!estRefus(erreur) && !estPanneServeur(erreur))
            throw;
        // Resending a batch of one would repeat the same request, so its error is recorded
        // directly and the loop below gets an empty span.
        if (estPanneServeur(erreur) && lot.size() == 1)
            pannes.emplace_back(&lot.front(), erreur); // already sent alone
    }
    int pris = 0;
    const auto aRenvoyer = pannes.empty() ? std::span<const VenteLue>(lot) : std::span<const VenteLue>();
    for (const VenteLue &vente : aRenvoyer) {
        std::optional<Core::AppException> refus;
        try {
            auto envoi = envoyer(passe, boutiqueId, {vente});
            pris += co_await std::move(envoi);
            passe.pannes().oublier({cle(vente)});
        } catch (const Core::AppException &erreur) {
            if (estPanneServeur(erreur))
                pannes.emplace_back(&vente, erreur);
            else if (!estRefus(erreur))
                throw;
            else
                refus = erreur;
        }
        // Reported after the handler because co_await is not allowed inside a catch block.
        if (refus) {
            auto signalement = passe.base().signalerIncident(boutiqueId, vente.vente.idLocal, libelle(vente.vente),
                                                             refus->message(), QStringLiteral("vente"));
            co_await std::move(signalement);
        }
    }
    // Nothing of several went through: the server is down, not broken on one sale.
    if (lot.size() > 1 && pris == 0 && pannes.size() == lot.size()) {
        passe.pannes().noterLot(cles(lot));
        pannes.back().second.raise();
    }
    for (const auto &[vente, panne] : pannes) {
        // Below the threshold the sale just stays waiting; from kPassesSeulAvantIncident lone
        // failures on, it becomes an incident.
        if (passe.pannes().noterSeul(cle(*vente)) < PannesServeur::kPassesSeulAvantIncident)
            continue;
        auto signalement = passe.base().signalerIncident(boutiqueId, vente->vente.idLocal, libelle(vente->vente),
                                                         panne.message(), QStringLiteral("vente"));
        co_await std::move(signalement);
    }
    co_return pris;
}

} // namespace

Models::VenteIn venteIn(const Local::LocalVente &vente, const std::vector<Local::LocalLignesVenteData> &lignes)
{
    Models::VenteIn envoi{
        .idLocal = vente.idLocal,
        .sessionId = vente.sessionId,
        .tierId = vente.tierId,
        .dateVente = vente.dateVente,
        .modePaiement = vente.modePaiement,
        .fidelite = vente.fidelite,
        .montantAcompte = vente.montantAcompte,
        .modeAcompte = vente.modeAcompte,
        .montantEspeces = vente.montantEspeces,
        .operateurMobile = vente.operateurMobile,
        .service = vente.service,
        .livraison = vente.livraison,
        .tarif = vente.tarif,
    };
    if (vente.fidelitePoints)
        envoi.fidelitePoints = int(*vente.fidelitePoints);
    // The promised day is the one on the device's calendar: 23:30 UTC on 3 May becomes 4 May on a
    // device at UTC+1. Taking the date before the conversion would send the day before.
    if (vente.datePromesse)
        envoi.datePromesse = vente.datePromesse->toLocalTime().date();
    if (vente.numeroCommande)
        envoi.numeroCommande = int(*vente.numeroCommande);
    for (const auto &ligne : lignes) {
        envoi.lignes.append({
            .produitId = ligne.produitId,
            .quantite = int(ligne.quantite),
            .prixVenduReel = ligne.prixVenduReel,
            .lotId = ligne.lotId,
            .lotNom = ligne.lotNom,
            .numeroSerie = ligne.numeroSerie,
            .conditionnementId = ligne.conditionnementId,
            .conditionnementNom = ligne.conditionnementNom,
            .facteur = int(ligne.facteur),
            .unite = ligne.unite,
        });
    }
    return envoi;
}

QCoro::Task<int> pushVentes(Passe passe, QString boutiqueId, QSet<QString> absentes, std::optional<QString> sessionId)
{
    // Everything the step needs, read in one go before the first request.
    auto lire = passe.base().executer([boutiqueId, sessionId](Local::Requetes &r) {
        Lecture lecture;
        auto ventes = r.getVentesNonSync(boutiqueId);
        // A stable sort leaves sales with the same date in the order they were read.
        std::stable_sort(ventes.begin(), ventes.end(),
                         [](const Local::LocalVente &a, const Local::LocalVente &b) { return a.dateVente < b.dateVente; });
        auto lignes = Local::VentesAEnvoyer::lignesDesVentesNonSync(r, boutiqueId);
        for (auto &vente : ventes) {
            if (sessionId && vente.sessionId != sessionId)
                continue;
            // take moves the lines out of the hash, and gives an empty list for a sale that has
            // none.
            auto lignesDeLaVente = lignes.take(vente.idLocal);
            lecture.ventes.push_back({std::move(vente), std::move(lignesDeLaVente)});
        }
        // The sets of unsent products, serial numbers and customers only serve to hold sales back,
        // so they are not read when nothing waits. Reading them together with the sales keeps both
        // views consistent.
        if (!lecture.ventes.empty()) {
            lecture.attente.produits = r.produitsNonEnvoyes(boutiqueId);
            lecture.attente.numerosSerie = r.numerosSerieNonEnvoyes(boutiqueId);
            lecture.attente.tiers = r.tiersNonEnvoyes(boutiqueId);
        }
        return lecture;
    });
    Lecture lecture = co_await std::move(lire);
    // When one session is asked for, attente.sessions stays empty, so an absent session cannot
    // block its own sales.
    if (!sessionId)
        lecture.attente.sessions = absentes;

    std::vector<VenteLue> envoyables;
    for (auto &vente : lecture.ventes) {
        if (!venteBloquee(vente.lignes, lecture.attente, vente.vente))
            envoyables.push_back(std::move(vente));
    }
    int pris = 0;
    // 45 sales give batches of 20, 20 and 5; min stops the last one at the end of the list. An
    // exception from a batch leaves the later ones unsent, while earlier batches are already
    // marked.
    for (size_t debut = 0; debut < envoyables.size(); debut += kVentesParLot) {
        const auto fin = envoyables.begin() + qsizetype(std::min(envoyables.size(), debut + kVentesParLot));
        std::vector<VenteLue> lot(envoyables.begin() + qsizetype(debut), fin);
        auto envoi = envoyerLot(passe, boutiqueId, std::move(lot));
        pris += co_await std::move(envoi);
    }
    co_return pris;
}

} // namespace Kovalu::Sync
