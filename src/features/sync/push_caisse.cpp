/*
 * Sends the till's waiting work to the server: sessions, expenses and customer payments.
 * pushSessions must come first, because it fills absentes, which the general calls of pushDepenses
 * and pushPaiementsTiers need to leave aside records of sessions not yet settled. For a session
 * that opens, it pushes the sales, expenses and payments of that session alone, then closes it
 * when nothing is left waiting. A refusal becomes an incident on the record concerned; other
 * failures leave by exception and stop the step, while what was already marked stays marked.
 */
#include "features/sync/push_caisse.h"

#include "core/errors/server_error.h"
#include "core/utils/arrondi.h"
#include "data/local/caisse_operations.h"
#include "data/local/sessions_caisse.h"
#include "data/local/tiers_operations.h"
#include "data/models/sync_push_request.h"
#include "features/sync/push_ventes.h"
#include "features/sync/sync_regles.h"

#include <algorithm>
#include <cmath>

namespace Kovalu::Sync {

namespace {

// These words identify an incident together with the record's identifier. The same one must serve
// to raise and to lift it, or the incident would stay after the record went through.
const QString kSession = QStringLiteral("session");
const QString kDepense = QStringLiteral("depense");
const QString kPaiement = QStringLiteral("paiement");

QString libelleSession(const Local::LocalSession &session)
{
    return QStringLiteral("La caisse ouverte le ") + dateCourte(session.dateOuverture);
}

// Opened on the server under its own identifier: a session still open locally is synchronised at
// once; one closed meanwhile waits for its close.
QCoro::Task<bool> ouverte(const Passe &passe, QString sessionId)
{
    auto marquage = passe.base().executer([sessionId](Local::Requetes &r) {
        // The last argument marks the opening only; fermerSurServeur calls the same operation
        // without it once the close is accepted.
        Local::OperationsCaisse::marquerSessionSync(r, sessionId, true);
        r.leverIncident(kSession, sessionId);
    });
    co_await std::move(marquage);
    co_return true;
}

// The server refused the opening as a conflict: it has an open session for the shop already.
QCoro::Task<bool> fusionnerAvecCaisseServeur(const Passe &passe, QString boutiqueId, Local::LocalSession locale,
                                             QString message)
{
    // The conflict does not say which session is open, so the server is asked. The answer
    // separates three cases: another session, this one, or none.
    auto lecture = passe.appel([&passe, boutiqueId] { return passe.sessions().sessionActive(boutiqueId); });
    const std::optional<Models::SessionResumeModel> active = co_await std::move(lecture);
    if (active && active->session.id != locale.id) {
        const Models::SessionModel &serveur = active->session;
        auto session = Local::LocalSessionsCompanion::insert(serveur.id, serveur.boutiqueId, serveur.utilisateurNom);
        session.dateOuverture = serveur.dateOuverture;
        session.montantInitial = serveur.montantInitial;
        session.statut = serveur.statut;
        session.synced = true;
        const QDateTime maintenant = passe.maintenant();
        // The merge and the move of the refunds share one transaction: a failure between them
        // would leave refunds attached to the local session after its other records had moved.
        auto fusion = passe.base().transaction([locale, session, maintenant](Local::Requetes &r) {
            Local::OperationsCaisse::fusionnerDansSessionServeur(r, locale, session, maintenant);
            Local::OperationsCaisse::deplacerRemboursementsCaisse(r, locale.id, session.id.get());
        });
        co_await std::move(fusion);
        QString avis = QStringLiteral("une autre caisse était déjà ouverte sur le serveur par ") + serveur.utilisateurNom
                       + QStringLiteral(". Ses ventes et dépenses y ont été rattachées.");
        // This path returns false, so no close is sent for the local session. The notice carries
        // the declared count so that the figure remains visible to the user.
        if (locale.montantFinalDeclare)
            avis += QStringLiteral(" Comptage déclaré : ") + montantCourt(*locale.montantFinalDeclare) + u'.';
        const QString libelle = libelleSession(locale) + QStringLiteral(" par ") + locale.utilisateurNom
                                + QStringLiteral(" (fond ") + montantCourt(locale.montantInitial) + u')';
        // Sent as informative: it first lifts an older refusal recorded for this session, which
        // the merge has settled.
        auto signalement = signaler(passe, boutiqueId, locale.id, libelle, avis, kSession, true);
        co_await std::move(signalement);
        co_return false; // its records now belong to a session the later steps push
    }
    // This very session is open there: the opening was taken and its answer lost.
    if (active) {
        auto marquage = ouverte(passe, locale.id);
        co_return co_await std::move(marquage);
    }
    // None is open there, and this one is closed here with its count: the server may have taken its
    // close too, whose answer was lost; the close tells (a conflict there counts as done).
    if (locale.statut == u"FERME" && locale.montantFinalDeclare) {
        auto marquage = ouverte(passe, locale.id);
        co_return co_await std::move(marquage);
    }
    // Left here are a session still open locally, or closed without a count, for which the server
    // reports a conflict yet shows no open session. It is not marked, and the incident carries the
    // server's message.
    auto signalement = signaler(passe, boutiqueId, locale.id, libelleSession(locale), message, kSession);
    co_await std::move(signalement);
    co_return false;
}

// True when the session is open on the server under its own identifier.
QCoro::Task<bool> ouvrirSurServeur(const Passe &passe, QString boutiqueId, Local::LocalSession session)
{
    // The error is copied out of the handler because C++ does not allow co_await inside a catch
    // block, and both the merge and the incident have to be awaited.
    std::optional<Core::AppException> echec;
    try {
        const Models::SessionOuvrirRequest requete{.boutiqueId = boutiqueId, .montantInitial = session.montantInitial};
        auto appel = passe.appel([&passe, requete, session] {
            // The local date and identifier go with the request, so a session opened offline keeps
            // its real opening time, and its records can name it without being renumbered.
            return passe.sessions().ouvrirSession(requete, session.dateOuverture, session.id);
        });
        co_await std::move(appel);
    } catch (const Core::AppException &erreur) {
        // Only a 4xx refusal passes this line. A 503, for example, leaves the function and
        // pushSessions with it, so the sessions that follow are not tried in this call.
        relancerSiPasRefus(erreur);
        echec = erreur;
    }
    if (!echec) {
        auto marquage = ouverte(passe, session.id);
        co_return co_await std::move(marquage);
    }
    // A conflict may only mean that the shop has a session open already, so it is looked into
    // before an incident is raised. Any other refusal is reported as it stands.
    if (echec->kind() == Core::AppException::Kind::Conflict) {
        auto fusion = fusionnerAvecCaisseServeur(passe, boutiqueId, session, echec->message());
        co_return co_await std::move(fusion);
    }
    auto signalement = signaler(passe, boutiqueId, session.id, libelleSession(session), echec->message(), kSession);
    co_await std::move(signalement);
    co_return false;
}

// Answers 1 when the close is settled and 0 when it was refused, so the caller can add it to its
// count directly.
QCoro::Task<int> fermerSurServeur(const Passe &passe, QString boutiqueId, Local::LocalSession session)
{
    std::optional<Core::AppException> echec;
    try {
        // The 0 is only a fallback for the type: pushSessions does not come here without a
        // declared count.
        const Models::SessionFermerRequest requete{.montantFinalDeclare = session.montantFinalDeclare.value_or(0)};
        auto appel = passe.appel([&passe, requete, session] {
            return passe.sessions().fermerSession(session.id, requete, session.dateFermeture);
        });
        co_await std::move(appel);
    } catch (const Core::AppException &erreur) {
        relancerSiPasRefus(erreur);
        if (erreur.kind() != Core::AppException::Kind::Conflict) // a conflict: closed there already
            echec = erreur;
    }
    if (echec) {
        auto signalement = signaler(passe, boutiqueId, session.id,
                                    QStringLiteral("La fermeture de la caisse du ") + dateCourte(session.dateOuverture),
                                    echec->message(), kSession);
        co_await std::move(signalement);
        co_return 0;
    }
    // Reached after a plain success and after a conflict alike. Marking and lifting go together,
    // so a settled session keeps no old incident.
    auto marquage = passe.base().executer([id = session.id](Local::Requetes &r) {
        Local::OperationsCaisse::marquerSessionSync(r, id);
        r.leverIncident(kSession, id);
    });
    co_await std::move(marquage);
    co_return 1;
}

// Chooses rows in two ways. With a sessionId, only the rows of that session are taken and absentes
// is ignored. Without one, rows of no session and rows of sessions outside absentes are taken:
// with absentes holding "s2", a row of "s1" and a row without session go, and a row of "s2" stays.
template <typename Ligne>
bool aEnvoyer(const Ligne &ligne, const QSet<QString> &absentes, const std::optional<QString> &sessionId)
{
    if (sessionId)
        return ligne.sessionId == sessionId;
    return !ligne.sessionId || !absentes.contains(*ligne.sessionId);
}

// Sends the whole lot in one request, then marks what the answer lists. It handles no error
// itself: pushDepenses decides whether to split the lot.
QCoro::Task<int> envoyerDepenses(const Passe &passe, QString boutiqueId, std::vector<Local::LocalDepense> lot)
{
    Models::SyncPushRequest requete{.boutiqueId = boutiqueId};
    for (const auto &d : lot) {
        requete.depenses.append({.idLocal = d.idLocal,
                                 .sessionId = d.sessionId,
                                 .montant = d.montant,
                                 .motif = d.motif,
                                 .dateTransaction = d.dateTransaction,
                                 .categorie = d.categorie});
    }
    auto appel = passe.appel([&passe, requete] { return passe.sync().push(requete); });
    const Models::SyncPushResponse reponse = co_await std::move(appel);
    auto marquage = passe.base().transaction([lot, resultats = reponse.depenses](Local::Requetes &r) {
        for (const auto &resultat : resultats) {
            // A result is matched to the lot by its local identifier before anything is marked. An
            // expense the answer does not mention stays unsent.
            if (std::none_of(lot.begin(), lot.end(), [&](const auto &d) { return d.idLocal == resultat.idLocal; }))
                continue;
            Local::OperationsCaisse::marquerDepenseSync(r, resultat.idLocal);
            r.leverIncident(kDepense, resultat.idLocal);
        }
    });
    co_await std::move(marquage);
    co_return int(reponse.depenses.size());
}

QString libelleDepense(const Local::LocalDepense &depense)
{
    return QStringLiteral("La dépense « ") + depense.motif + QStringLiteral(" » (") + montantCourt(depense.montant) + u')';
}

} // namespace

// absentes and pris belong to the caller and must outlive the task. pris is raised as the work
// advances, so the caller still has the count of what went through if an exception ends the step
// midway.
QCoro::Task<int> pushSessions(Passe passe, QString boutiqueId, QSet<QString> &absentes, int &pris)
{
    auto lecture = passe.base().executer(
        [boutiqueId](Local::Requetes &r) { return Local::OperationsCaisse::getSessionsNonSync(r, boutiqueId); });
    const std::vector<Local::LocalSession> sessions = co_await std::move(lecture);
    // Filled completely before the first request: if the second session fails by exception, the
    // third is already known as absent. Identifiers are not removed afterwards, even for a session
    // that opens, since its records are pushed just below.
    for (const auto &session : sessions)
        absentes.insert(session.id);
    for (const Local::LocalSession &session : sessions) {
        auto ouverture = ouvrirSurServeur(passe, boutiqueId, session);
        const bool surServeur = co_await std::move(ouverture);
        // Refused or merged into another session: nothing may be sent under this identifier, as
        // the server has no open session of that name.
        if (!surServeur)
            continue;
        ++pris;
        // An empty set is passed because the session is now open on the server, and session.id
        // limits the push to its own records. With 3 sales, 2 expenses and no payment taken, pris
        // grows by 1 for the opening, then 3, 2 and 0, and by 1 more if the close succeeds.
        auto ventes = pushVentes(passe, boutiqueId, {}, session.id);
        pris += co_await std::move(ventes);
        auto depenses = pushDepenses(passe, boutiqueId, {}, session.id);
        pris += co_await std::move(depenses);
        auto paiements = pushPaiementsTiers(passe, boutiqueId, {}, session.id);
        pris += co_await std::move(paiements);
        // A session still in use stays open on the server. One closed without a declared count has
        // no figure to send, so its close is not requested either.
        if (session.statut != u"FERME" || !session.montantFinalDeclare)
            continue;
        // The close settles the figures its report counted: it waits for every record of the
        // session, those held back by a product or customer not yet sent included, or the
        // server's closed session would gain them afterwards.
        auto comptage = passe.base().executer(
            [id = session.id](Local::Requetes &r) { return Local::OperationsCaisse::operationsEnAttente(r, id); });
        // Counted again from the database after the three pushes, not deduced from their results:
        // a single record refused or held back is enough to put the close off.
        const qint64 enAttente = co_await std::move(comptage);
        if (enAttente > 0)
            continue;
        auto fermeture = fermerSurServeur(passe, boutiqueId, session);
        pris += co_await std::move(fermeture);
    }
    co_return pris;
}

QCoro::Task<int> pushDepenses(Passe passe, QString boutiqueId, QSet<QString> absentes, std::optional<QString> sessionId)
{
    auto lecture = passe.base().executer(
        [boutiqueId](Local::Requetes &r) { return Local::OperationsCaisse::getDepensesNonSync(r, boutiqueId); });
    std::vector<Local::LocalDepense> toutes = co_await std::move(lecture);
    std::vector<Local::LocalDepense> depenses;
    for (auto &depense : toutes) {
        if (aEnvoyer(depense, absentes, sessionId))
            depenses.push_back(std::move(depense));
    }
    // Expenses travel oldest first; those with the same date keep the order in which they were
    // read.
    std::stable_sort(depenses.begin(), depenses.end(),
                     [](const auto &a, const auto &b) { return a.dateTransaction < b.dateTransaction; });
    // Without this test an empty request would go to the server.
    if (depenses.empty())
        co_return 0;
    try {
        // A copy of the list is sent, because the original is needed below if the lot is refused.
        auto envoi = envoyerDepenses(passe, boutiqueId, depenses);
        co_return co_await std::move(envoi);
    } catch (const Core::AppException &erreur) {
        // Returns only for a refusal, which then leads to the sending one by one. A server failure
        // or a broken link leaves here and the lot is not split.
        relancerSiPasRefus(erreur);
    }
    int pris = 0;
    // One bad expense must not hold back the others. With 5 expenses of which one is refused,
    // there is one grouped request, then 5 single ones: 4 are marked and the fifth gets an
    // incident. A lot of one is sent a second time alone before its incident.
    for (const Local::LocalDepense &depense : depenses) {
        std::optional<Core::AppException> refus;
        try {
            auto envoi = envoyerDepenses(passe, boutiqueId, {depense});
            pris += co_await std::move(envoi);
        } catch (const Core::AppException &erreur) {
            // A server failure here ends the loop. The expenses already accepted keep their mark,
            // so they are not sent again.
            relancerSiPasRefus(erreur);
            refus = erreur;
        }
        if (refus) {
            auto signalement = signaler(passe, boutiqueId, depense.idLocal, libelleDepense(depense), refus->message(), kDepense);
            co_await std::move(signalement);
        }
    }
    co_return pris;
}

// Payments go one at a time, each with its own answer: the server may apply less than was paid, or
// find no debt left, and both have to be settled locally for that payment.
QCoro::Task<int> pushPaiementsTiers(Passe passe, QString boutiqueId, QSet<QString> absentes,
                                    std::optional<QString> sessionId)
{
    // What the decisions below need, read in a single job so that no request to the server comes
    // between the payments and the records they depend on.
    struct Lecture {
        std::vector<Local::LocalPaiementTier> paiements;
        EnAttenteServeur attente;
        QHash<QString, QDateTime> premieresVentesACredit;
    };
    auto lire = passe.base().executer([boutiqueId, absentes, sessionId](Local::Requetes &r) {
        Lecture lecture;
        for (auto &paiement : Local::OperationsTiers::getPaiementsTiersNonSync(r, boutiqueId)) {
            if (aEnvoyer(paiement, absentes, sessionId))
                lecture.paiements.push_back(std::move(paiement));
        }
        // The customers and credit sales still waiting are only looked up when there is a payment
        // to weigh against them.
        if (!lecture.paiements.empty()) {
            lecture.attente.tiers = r.tiersNonEnvoyes(boutiqueId);
            lecture.premieresVentesACredit = premieresVentesACreditEnAttente(r.getVentesNonSync(boutiqueId));
        }
        return lecture;
    });
    Lecture lecture = co_await std::move(lire);
    // When one session is being pushed, it is already open on the server and no session counts as
    // missing. In the general call, the absent sessions can still hold a payment back.
    if (!sessionId)
        lecture.attente.sessions = absentes;

    int pris = 0;
    for (const Local::LocalPaiementTier &paiement : lecture.paiements) {
        // Held back in silence: the payment depends on something not sent yet, which is no
        // refusal, so no incident is raised and it stays waiting.
        if (paiementTierBloque(paiement, lecture.premieresVentesACredit, lecture.attente))
            continue;
        std::optional<Models::TierModel> compte;
        std::optional<Core::AppException> echec;
        try {
            // The amount is rounded to two decimals, 12.346 going out as 12.35. The payment's own
            // identifier goes too, which lets a repeated sending be recognised after a lost
            // answer.
            const Models::PaiementTierRequest requete{.montant = Core::arrondir(paiement.montant, 2),
                                                      .modePaiement = paiement.modePaiement,
                                                      .idLocalSmartphone = paiement.id,
                                                      .sessionId = paiement.sessionId};
            auto appel = passe.appel([&passe, requete, tierId = paiement.tierId] {
                return Core::guardDio(passe.comptes().enregistrerPaiement(tierId, requete));
            });
            compte = co_await std::move(appel);
        } catch (const Core::AppException &erreur) {
            relancerSiPasRefus(erreur);
            echec = erreur;
        }
        const QString libelle = libellePaiementTier(paiement);
        // Exactly one of compte and echec is set here, since an error that is no refusal has
        // already left. The branches below rely on it when they read echec.
        if (compte) {
            const auto applique = compte->montantApplique;
            auto confirmation = passe.base().executer([id = paiement.id, applique, solde = compte->soldeDu](Local::Requetes &r) {
                // Confirms with the server's figures, the amount it applied and the balance it now
                // holds, so the local account follows the server and not a local calculation.
                Local::OperationsTiers::confirmerPaiementTier(r, id, applique, solde);
                r.leverIncident(kPaiement, id);
            });
            co_await std::move(confirmation);
            // Raised after the confirmation, which lifts the incidents of this payment: in the
            // other order the notice would vanish at once.
            if (const auto avis = avisPaiementPlafonne(paiement, applique)) {
                auto signalement = signaler(passe, boutiqueId, paiement.id, libelle, *avis, kPaiement, true);
                co_await std::move(signalement);
            }
            ++pris;
        } else if (echec->kind() == Core::AppException::Kind::Conflict && echec->message().contains(u"déjà enregistré")) {
            // The server has it already (an answer lost): nothing else changes.
            auto confirmation = passe.base().executer([id = paiement.id](Local::Requetes &r) {
                // The refusal brings no account, so neither an applied amount nor a balance is
                // given. The case is recognised by the words of the message; another conflict
                // falls to the last branch as an ordinary incident.
                Local::OperationsTiers::confirmerPaiementTier(r, id, std::nullopt, std::nullopt);
                r.leverIncident(kPaiement, id);
            });
            co_await std::move(confirmation);
            ++pris;
        } else if (echec->kind() == Core::AppException::Kind::Unknown && echec->message().contains(u"pas de solde dû")) {
            // The payment is given up, not confirmed, and pris does not move. This too hangs on
            // the wording of the server's message: with other words the payment would stay waiting
            // with an incident.
            auto abandon = passe.base().executer([id = paiement.id](Local::Requetes &r) {
                Local::OperationsTiers::abandonnerPaiementTier(r, id);
            });
            co_await std::move(abandon);
            // The notice comes after the abandonment is written, so the user is not told that the
            // payment is left out of the count before it is.
            auto signalement = signaler(passe, boutiqueId, paiement.id, libelle,
                                        QStringLiteral("refusé : ce compte n'avait plus de dette sur le serveur. Il n'est pas "
                                                       "compté ; vérifiez l'argent reçu avec le client."),
                                        kPaiement, true);
            co_await std::move(signalement);
        } else {
            // Any other refusal leaves the payment unconfirmed with the server's message as its
            // incident, and the loop goes on to the next one.
            auto signalement = signaler(passe, boutiqueId, paiement.id, libelle, echec->message(), kPaiement);
            co_await std::move(signalement);
        }
    }
    co_return pris;
}

} // namespace Kovalu::Sync
