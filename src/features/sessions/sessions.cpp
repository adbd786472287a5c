/*
 * Keeps the shop's cash session in step between the local database and the server, and supplies
 * the figures shown about it. The database is what the screens end up reading: opening, closing
 * and cash-outs are written there, and the affected providers are then invalidated so that they
 * read again. Rows the server does not have yet are marked unsynced, and its answers must not
 * overwrite them. When the server cannot be reached, most reads fall back on local data and a
 * close is kept for later sending. Work resumes after waits in which the notifier may have gone,
 * so its fields are touched only after a check of its stop token.
 */
#include "features/sessions/sessions.h"

#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/caisse_operations.h"
#include "data/local/sessions_caisse.h"
#include "data/local/tiers_operations.h"
#include "data/remote/sessions_api.h"
#include "data/remote/ventes_api.h"
#include "features/auth/auth.h"
#include "features/registre/registre.h"
#include "features/sessions/donnees_sessions.h"
#include "features/sessions/rapport/session_rapport.h"
#include "features/sync/sync.h"
#include "framework/async/timeout.h"
#include "framework/state/await_value.h"

#include <tuple>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace Kovalu::Sessions {

namespace {

// Longest waits for a session's summary and for the list of sessions; past them the callers carry
// on without the server's answer.
constexpr auto kDelaiResume = 6s;
constexpr auto kDelaiListe = 8s;

using Session = std::optional<Local::LocalSession>;

// The current shop, waited for while it is being resolved.
QCoro::Task<std::optional<QString>> boutiqueDe(State::ProviderContainer &container,
                                                State::AsyncValue<std::optional<QString>> courante)
{
    // Only a first load is waited for: a value kept from before is used at once, even during a
    // reload. An error without any value gives no shop.
    if (courante.isLoading() && !courante.hasValue())
        co_return co_await Auth::attendreBoutiqueCourante(container);
    if (!courante.hasValue())
        co_return std::nullopt;
    co_return courante.requireValue();
}

// The current shop of a provider's body, which then follows it.
QCoro::Task<std::optional<QString>> boutiqueSuivie(State::Ref &ref)
{
    auto &container = ref.container();
    // Watched before the first wait, so the provider depends on the shop from the start and runs
    // again when it changes.
    const auto courante = ref.watch(Auth::currentBoutiqueIdProvider);
    auto attente = boutiqueDe(container, courante);
    co_return co_await std::move(attente);
}

// None both when the state holds no value and when its value is an absent user.
std::optional<Models::SessionUser> utilisateurDe(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    if (!auth.hasValue())
        return std::nullopt;
    return *auth.valueOrNull();
}

bool horsLigne(State::ProviderContainer &container)
{
    // Read, not watched: a change of network alone does not rebuild the callers. False only means
    // that the device reports some connection, not that the server answers.
    return container.read(Core::connectivityProvider)->connexions().contains(Platform::TypeConnexion::aucune);
}

// The row the server's record of a session makes, its refunds and, unless given, its closing left out.
Local::LocalSessionsCompanion ligneServeur(const Models::SessionModel &serveur, bool avecFermeture)
{
    auto ligne = Local::LocalSessionsCompanion::insert(serveur.id, serveur.boutiqueId, serveur.utilisateurNom);
    ligne.dateOuverture = serveur.dateOuverture;
    ligne.montantInitial = serveur.montantInitial;
    ligne.statut = serveur.statut;
    ligne.synced = true;
    // The closing columns are left unset for a session being opened or reconciled, and filled only
    // for one the server lists as closed.
    if (avecFermeture) {
        ligne.dateFermeture = serveur.dateFermeture;
        ligne.montantFinalDeclare = serveur.montantFinalDeclare;
    }
    return ligne;
}

// The session's summary from the server, or none on any failure or after the time limit.
QCoro::Task<std::optional<Models::SessionResumeModel>> resumeServeur(std::shared_ptr<Remote::SessionsApi> api,
                                                                      QString sessionId)
{
    try {
        auto appel = Async::withTimeout(api->resumeSession(sessionId), kDelaiResume);
        auto resume = co_await std::move(appel);
        co_return resume;
    } catch (const Async::Cancelled &) {
        // A cancellation is not a failure of the server: turned into "no summary", it would let a
        // stopped task go on working.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Reconciles the shop's open sessions with the server's active one. AppExceptions stop it quietly.
QCoro::Task<void> reconcilier(State::ProviderContainer &container, std::shared_ptr<Local::AppDatabase> base,
                              QString boutiqueId)
{
    auto api = container.read(Remote::sessionsApiProvider);
    auto horloge = container.read(Core::horlogeProvider);
    try {
        auto appel = api->sessionActive(boutiqueId);
        const std::optional<Models::SessionResumeModel> active = co_await std::move(appel);
        auto lecture = base->lire([boutiqueId](Local::Requetes &r) {
            return std::pair(r.sessionsNonEnvoyees(boutiqueId),
                             Local::OperationsCaisse::getSessionsOuvertes(r, boutiqueId));
        });
        const auto [nonEnvoyees, ouvertes] = co_await std::move(lecture);
        const std::optional<QString> activeId = active ? std::optional(active->session.id) : std::nullopt;
        const QDateTime maintenant = horloge->now();
        std::optional<Local::LocalSessionsCompanion> aStocker;
        // A session with something still unsent keeps its local row. The server's copy could
        // otherwise reopen a till that was closed here and whose close has not reached it.
        if (active && !nonEnvoyees.contains(active->session.id))
            aStocker = ligneServeur(active->session, false);
        QStringList aFermer;
        for (const auto &s : ouvertes) {
            // A session never sent is unknown to the server, so its absence there proves nothing.
            // With A synced and B unsynced open here, and C active on the server, C is stored, A
            // is marked closed and B stays open.
            if (!s.synced || s.id == activeId)
                continue;
            aFermer << s.id;
        }
        if (!aStocker && aFermer.isEmpty())
            co_return;
        // Storing and closing go in one transaction, so no reader finds the old session and the
        // new one open side by side.
        auto ecriture = base->transaction([aStocker, aFermer, maintenant](Local::Requetes &r) {
            if (aStocker)
                Local::OperationsCaisse::upsertSession(r, *aStocker);
            // The real closing time and the counted cash are not known at this point: the device's
            // clock stands in and the amount is left out. `sessionsServeur` can later write what
            // the server recorded.
            for (const QString &id : aFermer)
                Local::OperationsCaisse::marquerSessionFermee(r, id, maintenant, true, std::nullopt);
        });
        co_await std::move(ecriture);
    } catch (const Core::AppException &) {
    }
}

QCoro::Task<Session> sessionActive(State::Ref &ref)
{
    auto &container = ref.container();
    const auto auth = ref.watch(Auth::authStateProvider);
    auto base = ref.watch(Local::appDatabaseProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    std::optional<Models::SessionUser> utilisateur = utilisateurDe(auth);
    // While the sign-in is still loading, answering "no session" would bring up the opening view
    // for a till that may be open; hence the wait.
    if (!utilisateur && auth.isLoading()) {
        auto attente = State::awaitValue(container, Auth::authStateProvider);
        utilisateur = co_await std::move(attente);
    }
    if (!utilisateur || !boutiqueId)
        co_return std::nullopt;
    // The reconciliation has to finish before the read below, which then sees the session the
    // server gave. Offline, the database answers alone.
    if (!horsLigne(container)) {
        auto reconciliation = reconcilier(container, base, *boutiqueId);
        co_await std::move(reconciliation);
    }
    co_return co_await base->getSessionOuverte(*boutiqueId);
}

// The drawer report of the session from what this device stored; none without its row.
QCoro::Task<std::optional<SessionRapport>> rapportLocal(std::shared_ptr<Local::AppDatabase> base, QString sessionId)
{
    // All four queries go in one read instead of four separate ones, with no wait in between,
    // before the figures are computed from them.
    auto lecture = base->lire([sessionId](Local::Requetes &r) {
        return std::tuple(Local::OperationsCaisse::getSession(r, sessionId),
                          Local::OperationsCaisse::getVentesSession(r, sessionId),
                          Local::OperationsCaisse::getDepensesSession(r, sessionId),
                          Local::OperationsCaisse::getPaiementsTiersSession(r, sessionId));
    });
    const auto [session, ventes, depenses, paiements] = co_await std::move(lecture);
    if (!session)
        co_return std::nullopt;
    co_return calculerRapport(*session, ventes, depenses, paiements);
}

// Gives a close kept on this device the same shape as the server's answer, so `fermer` returns one
// type in both cases. Phone and credit merge into the other sales, 3 000 and 2 000 becoming 5 000.
// Returns are set to 0 because the local report has already counted cash refunds among the exits.
// Any difference other than 0, even below one franc, is flagged.
Models::SessionResumeModel resumeDe(const SessionRapport &rapport)
{
    const Local::LocalSession &s = rapport.session;
    return {.session = {.id = s.id,
                        .boutiqueId = s.boutiqueId,
                        .utilisateurNom = s.utilisateurNom,
                        .dateOuverture = s.dateOuverture,
                        .dateFermeture = s.dateFermeture,
                        .montantInitial = s.montantInitial,
                        .montantFinalDeclare = s.montantFinalDeclare,
                        .statut = s.statut},
            .nbVentes = rapport.nbVentes,
            .totalVentesEspeces = rapport.ventesEspeces,
            .totalVentesAutres = rapport.ventesMobile + rapport.ventesCredit,
            .totalRetours = 0,
            .totalEntrees = rapport.entrees,
            .totalSorties = rapport.sorties,
            .montantTheorique = rapport.theorique,
            .ecart = rapport.ecart,
            .ecartSignale = rapport.ecart.value_or(0) != 0};
}

QCoro::Task<void> marquerFermee(std::shared_ptr<Local::AppDatabase> base, QString sessionId, QDateTime date,
                                bool synced, double montant)
{
    auto ecriture = base->transaction([sessionId, date, synced, montant](Local::Requetes &r) {
        Local::OperationsCaisse::marquerSessionFermee(r, sessionId, date, synced, montant);
    });
    co_await std::move(ecriture);
}

// The cash-out's push; the server summary of the session is read again when it ends, whatever it gave.
QCoro::Task<void> pousserSortie(State::ProviderContainer *container, Async::StopToken fin, QString sessionId)
{
    // A failed push loses nothing: the cash-out was stored as unsynced before this task started,
    // and the figures are still refreshed afterwards.
    try {
        auto poussee = container->read(Sync::syncServiceProvider)->pushPending();
        co_await std::move(poussee);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    if (!fin.stopRequested()) {
        container->invalidate(sessionResumeServeurProvider(sessionId));
        container->invalidate(sessionDetailProvider(sessionId));
    }
}

} // namespace

QCoro::Task<Session> SessionNotifier::build()
{
    auto &container = ref().container();
    const auto etat = ref().watch(sessionActiveProvider);
    // With the active session already resolved, the answer comes without a wait; its error is
    // rethrown so that it becomes this notifier's own. A load in progress is waited for at the
    // end.
    if (!etat.isLoading()) {
        if (etat.hasError())
            std::rethrow_exception(etat.error());
        co_return etat.requireValue();
    }
    co_return co_await State::awaitValue(container, sessionActiveProvider);
}

Session SessionNotifier::sessionCourante() const
{
    const auto &etat = state();
    // A value kept through a reload or beside an error still counts as the current session; none
    // is returned only when there is no value at all.
    if (etat.hasValue())
        return *etat.valueOrNull();
    return std::nullopt;
}

QCoro::Task<bool> SessionNotifier::ouvrir(double montantInitial)
{
    auto &container = ref().container();
    // Taken before the first wait. Once it is stopped, the database work below still completes,
    // but the notifier's error and the providers are left alone.
    const Async::StopToken fin = stopToken();
    const std::optional<Models::SessionUser> utilisateur = utilisateurDe(container.read(Auth::authStateProvider));
    auto attenteBoutique = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!utilisateur || !boutiqueId)
        co_return false;
    auto base = container.read(Local::appDatabaseProvider);

    // A second tap, or another screen, finds the till open already: one session a shop, with its
    // own float. The state may not know it yet (opened by another screen or a pull): it reloads,
    // so the till leaves its opening view, and the error of an earlier try goes.
    auto lectureDeja = base->getSessionOuverte(*boutiqueId);
    const Session deja = co_await std::move(lectureDeja);
    if (deja) {
        if (!fin.stopRequested()) {
            _erreur.reset();
            container.invalidate(sessionActiveProvider);
        }
        co_return true;
    }

    // The identifier is chosen here and sent along with the request, so the local row and the
    // server's designate the same session, even if it is sent later.
    const QString id = container.read(Core::uuidSourceProvider)->next();
    const QDateTime maintenant = container.read(Core::horlogeProvider)->now();
    auto session = Local::LocalSessionsCompanion::insert(id, *boutiqueId, utilisateur->nom);
    session.dateOuverture = maintenant;
    // A negative float becomes 0. The order of the arguments matters: with 0.0 first, a value that
    // is not a number also gives 0.0, since the comparison is false.
    session.montantInitial = std::max(0.0, montantInitial);
    session.statut = u"OUVERT"_s;
    // Stored as unsynced before the server is asked, so a till can be opened without a connection,
    // or when the answer never comes.
    session.synced = false;
    auto ecriture = base->upsertSession(session);
    co_await std::move(ecriture);

    // Refused by the server: the session must not be kept, nor sent again.
    std::optional<QString> refusee;
    if (!horsLigne(container)) {
        auto api = container.read(Remote::sessionsApiProvider);
        // The order of the handlers carries the rule: a server failure, a timeout or a network
        // error keeps the local session for later, and only the remaining application errors,
        // caught last through their base type, count as a refusal.
        try {
            const Models::SessionOuvrirRequest requete{.boutiqueId = *boutiqueId,
                                                       .montantInitial = session.montantInitial.get()};
            auto envoi = api->ouvrirSession(requete, maintenant, id);
            const Models::SessionModel serveur = co_await std::move(envoi);
            const Local::LocalSessionsCompanion ligne = ligneServeur(serveur, false);
            auto stockage = base->transaction([ligne, id](Local::Requetes &r) {
                Local::OperationsCaisse::upsertSession(r, ligne);
                // A server that named the session otherwise has it under its own identifier only.
                if (ligne.id.get() != id)
                    Local::OperationsCaisse::supprimerSession(r, id);
            });
            co_await std::move(stockage);
        } catch (const Core::ServerException &) {
        } catch (const Core::TimeoutException &) {
        } catch (const Core::NetworkException &) {
        } catch (const Core::AppException &refus) {
            // Only noted here: `co_await` is not allowed inside a handler, so the deletion waits
            // until after the block.
            refusee = refus.message();
        }
    }
    if (refusee) {
        // The row is removed even if the notifier has gone in the meantime; only the message and
        // the refresh depend on it.
        auto suppression = base->transaction([id](Local::Requetes &r) { Local::OperationsCaisse::supprimerSession(r, id); });
        co_await std::move(suppression);
        if (!fin.stopRequested()) {
            _erreur = refusee;
            container.invalidate(sessionActiveProvider);
        }
        co_return false;
    }
    if (!fin.stopRequested()) {
        _erreur.reset();
        container.invalidate(sessionActiveProvider);
    }
    co_return true;
}

QCoro::Task<bool> SessionNotifier::enregistrerSortie(QString motif, std::optional<QString> categorie, double montant)
{
    auto &container = ref().container();
    const Async::StopToken fin = stopToken();
    // Taken before the wait, so the cash-out belongs to the session that was current when it was
    // asked for.
    const Session session = sessionCourante();
    auto attenteBoutique = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    // Written as a negation so that a value that is not a number is refused along with 0 and
    // negatives; `montant <= 0` would let it through.
    if (!session || !boutiqueId || !(montant > 0))
        co_return false;
    motif = motif.trimmed();
    if (motif.isEmpty())
        motif = u"Sortie de caisse"_s;

    Local::LocalDepensesCompanion depense;
    depense.idLocal = container.read(Core::uuidSourceProvider)->next();
    depense.boutiqueId = *boutiqueId;
    // The link that makes it count: `calculerRapport` ignores expenses of another session or of
    // none.
    depense.sessionId = std::optional(session->id);
    depense.montant = montant;
    depense.motif = motif;
    depense.categorie = categorie;
    depense.dateTransaction = container.read(Core::horlogeProvider)->now();
    depense.synced = false;
    auto base = container.read(Local::appDatabaseProvider);
    auto ecriture = base->insertDepense(depense);
    co_await std::move(ecriture);
    // The cash-out is already stored, so the answer is true even when the notifier has gone; only
    // the immediate push and the refresh are skipped.
    if (fin.stopRequested())
        co_return true;
    // Launched without being awaited, so the caller does not wait for the network. It receives the
    // container's token, not the notifier's, because the push has to outlast a rebuild of the
    // notifier.
    Async::launch(pousserSortie(&container, container.stopToken(), session->id));
    container.invalidate(sessionResumeServeurProvider(session->id));
    // The drawer and the page's list of cash-outs count it at once, before any answer.
    container.invalidate(sessionDetailProvider(session->id));
    co_return true;
}

QCoro::Task<std::optional<Models::SessionResumeModel>> SessionNotifier::fermer(double montantFinalDeclare)
{
    auto &container = ref().container();
    const Async::StopToken fin = stopToken();
    const auto &etat = state();
    // Without this, `sessionCourante` would report an error as "no session" and the close would
    // end without a word to the caller.
    if (!etat.isLoading() && etat.hasError() && !etat.hasValue())
        std::rethrow_exception(etat.error());
    const Session session = sessionCourante();
    if (!session)
        co_return std::nullopt;
    const QString id = session->id;
    const QDateTime maintenant = container.read(Core::horlogeProvider)->now();
    auto base = container.read(Local::appDatabaseProvider);
    auto api = container.read(Remote::sessionsApiProvider);
    // The outcome of an earlier close is cleared first, so that a failure below cannot leave its
    // report or its flag standing as the result of this one.
    _dernierRapport.reset();
    _fermeeAilleurs = false;

    // Remembers a failure that leads to a local close. The work it calls for needs `co_await`,
    // which a handler cannot contain, so it is done after the block.
    std::exception_ptr echec;
    try {
        // Pending operations go before the close, because the server's drawer counts only what it
        // has received.
        auto poussee = container.read(Sync::syncServiceProvider)->pushPending();
        co_await std::move(poussee);
        auto comptage = base->lire([id](Local::Requetes &r) { return Local::OperationsCaisse::operationsEnAttente(r, id); });
        const qint64 enAttente = co_await std::move(comptage);
        // The push can end without an exception and still leave operations of this session behind.
        // Throwing the network error here sends that case, and a device known to be offline, down
        // the same path as a failed request: a close kept locally.
        if (enAttente > 0 || horsLigne(container))
            throw Core::NetworkException(u"Vérifiez votre connexion internet."_s);
        const Models::SessionFermerRequest requete{.montantFinalDeclare = montantFinalDeclare};
        auto envoi = api->fermerSession(id, requete, maintenant);
        const Models::SessionResumeModel resume = co_await std::move(envoi);
        auto marque = marquerFermee(base, id, resume.session.dateFermeture.value_or(maintenant), true, montantFinalDeclare);
        co_await std::move(marque);
        // Read after the row is marked closed, since the counted amount must be in it:
        // `calculerRapport` gives no difference without one.
        auto rapport = rapportLocal(base, id);
        std::optional<SessionRapport> dernier = co_await std::move(rapport);
        if (!fin.stopRequested()) {
            _dernierRapport = std::move(dernier);
            container.invalidate(sessionActiveProvider);
        }
        co_return resume;
    } catch (const Core::ServerException &) {
        echec = std::current_exception();
    } catch (const Core::NotFoundException &) {
        echec = std::current_exception();
    } catch (const Core::TimeoutException &) {
        echec = std::current_exception();
    } catch (const Core::NetworkException &) {
        echec = std::current_exception();
    } catch (const Core::ConflictException &conflit) {
        // The only handler that neither returns nor sets `echec`: a conflict goes past the local
        // close to the reading of the server's state at the end. The message stays unless that
        // reading explains the conflict better.
        _erreur = conflit.message();
    } catch (const Core::AppException &refus) {
        // Any other refusal leaves the session open here, with its reason kept for display.
        _erreur = refus.message();
        co_return std::nullopt;
    }

    if (echec) {
        // The server cannot take the close now: it is kept here and sent by the synchronisation engine.
        _erreur.reset();
        auto marque = marquerFermee(base, id, maintenant, false, montantFinalDeclare);
        co_await std::move(marque);
        auto rapport = rapportLocal(base, id);
        std::optional<SessionRapport> dernier = co_await std::move(rapport);
        // The close is stored by now; only the report and the refresh are dropped, as nobody is
        // left to receive them.
        if (fin.stopRequested())
            co_return std::nullopt;
        _dernierRapport = dernier;
        container.invalidate(sessionActiveProvider);
        if (!dernier)
            co_return std::nullopt;
        co_return resumeDe(*dernier);
    }

    // 409: closed on another device, or open there in another way.
    try {
        auto lecture = Async::withTimeout(api->resumeSession(id), kDelaiResume);
        const Models::SessionResumeModel serveur = co_await std::move(lecture);
        // Only a session the server itself calls closed is closed here. If it is still open there,
        // or the reading fails, the local row is unchanged and the conflict's own message remains.
        if (serveur.session.statut == QLatin1StringView(Models::SessionModel::kFerme)) {
            // The other device's count wins when there is one: 40 000 recorded there and 39 000
            // typed here stores 40 000. The typed amount and the present time serve only where the
            // server gives nothing.
            auto marque = marquerFermee(base, id, serveur.session.dateFermeture.value_or(maintenant), true,
                                        serveur.session.montantFinalDeclare.value_or(montantFinalDeclare));
            co_await std::move(marque);
            if (!fin.stopRequested()) {
                _fermeeAilleurs = true;
                _erreur = u"Cette caisse a déjà été fermée sur un autre téléphone. Elle est maintenant fermée ici aussi."_s;
            }
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    // Reached after every conflict, settled or not: reading the active session again also runs the
    // reconciliation with the server when there is a connection.
    if (!fin.stopRequested())
        container.invalidate(sessionActiveProvider);
    co_return std::nullopt;
}

const State::FutureProvider<Session> sessionActiveProvider{[](State::Ref &ref) { return sessionActive(ref); },
                                                           {.name = u"sessionActive"_s}};

const State::Family<State::FutureProvider<std::optional<Models::SessionResumeModel>>, QString>
    sessionResumeServeurProvider{
        [](State::Ref &ref, QString sessionId) {
            return resumeServeur(ref.watch(Remote::sessionsApiProvider), std::move(sessionId));
        },
        {.name = u"sessionResumeServeur"_s, .autoDispose = true}};

namespace {

QCoro::Task<Models::VenteListResponse> ventesDeSession(State::Ref &ref, QString sessionId)
{
    auto base = ref.watch(Local::appDatabaseProvider);
    auto api = ref.watch(Remote::ventesApiProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!boutiqueId)
        co_return Models::VenteListResponse{};
    // Only a network error or a timeout falls back on the local sales below; any other failure
    // becomes the provider's error.
    try {
        const Remote::FiltreVentes filtre{.includeRetours = true, .sessionId = sessionId};
        auto appel = api->listVentes(*boutiqueId, 200, filtre);
        const Models::VenteListResponse serveur = co_await std::move(appel);
        // With the server's list in hand, only the sales still waiting on this device are added,
        // since the sent ones are already in it. The call after this block asks for all of them,
        // to stand in for the missing list.
        auto locales = Registre::ventesLocales(base, *boutiqueId, true, sessionId);
        const Models::VenteListResponse enAttente = co_await std::move(locales);
        co_return Registre::fusionnerAvecEnAttente(serveur, enAttente);
    } catch (const Core::NetworkException &) {
    } catch (const Core::TimeoutException &) {
    }
    auto toutes = Registre::ventesLocales(base, *boutiqueId, false, sessionId);
    co_return co_await std::move(toutes);
}

QCoro::Task<std::optional<SessionDetail>> detailDeSession(State::Ref &ref, QString sessionId)
{
    auto base = ref.watch(Local::appDatabaseProvider);
    auto api = ref.watch(Remote::sessionsApiProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!boutiqueId)
        co_return std::nullopt;
    const QString boutique = *boutiqueId;
    // The server's drawer counts only what it received: while this device still holds operations
    // of the session, the drawer is the one computed here, which has them all.
    auto lecture = base->lire([sessionId, boutique](Local::Requetes &r) {
        std::pair<std::optional<SessionDetail>, bool> lu{std::nullopt, false};
        // These names refer to the members of `lu`, so assigning to them fills the pair that is
        // returned. A missing row leaves it at no detail and nothing pending.
        auto &[detail, enAttente] = lu;
        std::optional<Local::LocalSession> session = Local::OperationsCaisse::getSession(r, sessionId, boutique);
        if (!session)
            return lu;
        auto ventes = Local::OperationsCaisse::getVentesSession(r, sessionId, boutique);
        auto depenses = Local::OperationsCaisse::getDepensesSession(r, sessionId, boutique);
        const auto paiements = Local::OperationsCaisse::getPaiementsTiersSession(r, sessionId);
        QHash<QString, QString> noms;
        for (const auto &tier : Local::OperationsTiers::getTiersByBoutique(r, boutique, std::nullopt))
            noms.insert(tier.id, tier.nom);
        // Computed before the lists are moved into the detail below; the other way round it would
        // add up emptied vectors.
        SessionRapport rapport = calculerRapport(*session, ventes, depenses, paiements);
        // One unsent sale, expense or payment is enough. With three sales here and two of them
        // sent, the server's drawer would lack the third.
        enAttente = std::any_of(ventes.begin(), ventes.end(), [](const auto &v) { return !v.synced; })
                    || std::any_of(depenses.begin(), depenses.end(), [](const auto &d) { return !d.synced; })
                    || std::any_of(paiements.begin(), paiements.end(), [](const auto &p) { return !p.synced; });
        detail = SessionDetail{.session = std::move(*session),
                               .rapport = std::move(rapport),
                               .ventes = std::move(ventes),
                               .depenses = std::move(depenses),
                               .nomsTiers = std::move(noms)};
        return lu;
    });
    std::pair<std::optional<SessionDetail>, bool> lu = co_await std::move(lecture);
    std::optional<SessionDetail> detail = std::move(lu.first);
    const bool enAttente = lu.second;
    // The server is asked only when it can know as much as this device: the session itself sent,
    // and nothing pending. Otherwise the local report is final.
    if (!detail || !detail->session.synced || enAttente)
        co_return detail;
    auto appel = resumeServeur(api, sessionId);
    const std::optional<Models::SessionResumeModel> resume = co_await std::move(appel);
    // A summary that fails or comes too late leaves the local report in place, so the page still
    // has figures.
    if (resume)
        detail->rapport = avecTiroirServeur(detail->rapport, *resume);
    co_return detail;
}

// Besides returning the server's sales totals by session, this writes the closed sessions it lists
// into the database. The list of closed sessions relies on that effect.
QCoro::Task<QHash<QString, double>> sessionsServeur(State::Ref &ref)
{
    auto base = ref.watch(Local::appDatabaseProvider);
    auto api = ref.watch(Remote::sessionsApiProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    QHash<QString, double> totaux;
    if (!boutiqueId)
        co_return totaux;
    QList<Models::SessionModel> liste;
    try {
        auto appel = Async::withTimeout(api->listSessions(*boutiqueId), kDelaiListe);
        liste = co_await std::move(appel);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // An empty map, not an error: the providers that wait for this one then go on with what
        // the device holds.
        co_return totaux;
    }
    const QString boutique = *boutiqueId;
    auto lecture = base->lire([boutique](Local::Requetes &r) { return r.sessionsNonEnvoyees(boutique); });
    const QSet<QString> nonEnvoyees = co_await std::move(lecture);
    std::vector<Local::LocalSessionsCompanion> fermees;
    // Totals are kept for open sessions as well, but only closed ones are stored. A session with
    // unsent changes is passed over so that its local row is not overwritten.
    for (const auto &s : liste) {
        if (s.totalVentes)
            totaux.insert(s.id, *s.totalVentes);
        // Through the columns set only: the refunds this device noted in the row stay.
        if (s.statut == QLatin1StringView(Models::SessionModel::kFerme) && !nonEnvoyees.contains(s.id))
            fermees.push_back(ligneServeur(s, true));
    }
    if (!fermees.empty()) {
        auto ecriture = base->transaction([fermees](Local::Requetes &r) {
            for (const auto &ligne : fermees)
                Local::OperationsCaisse::upsertSession(r, ligne);
        });
        co_await std::move(ecriture);
    }
    co_return totaux;
}

QCoro::Task<std::vector<Local::LocalSession>> sessionsFermees(State::Ref &ref)
{
    auto &container = ref.container();
    auto base = ref.watch(Local::appDatabaseProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!boutiqueId)
        co_return std::vector<Local::LocalSession>{};
    // The watch makes this run again when the server's list is reloaded, and the wait below only
    // holds until it has finished. Reading the database earlier would miss the closed sessions it
    // is about to store.
    static_cast<void>(ref.watch(sessionsServeurProvider));
    auto serveur = State::awaitValue(container, sessionsServeurProvider);
    co_await std::move(serveur);
    const QString boutique = *boutiqueId;
    auto lecture = base->lire([boutique](Local::Requetes &r) { return Local::OperationsCaisse::getSessionsFermees(r, boutique); });
    co_return co_await std::move(lecture);
}

QCoro::Task<QHash<QString, double>> ventesTotauxParSession(State::Ref &ref)
{
    auto &container = ref.container();
    auto base = ref.watch(Local::appDatabaseProvider);
    auto attenteBoutique = boutiqueSuivie(ref);
    const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
    if (!boutiqueId)
        co_return QHash<QString, double>{};
    static_cast<void>(ref.watch(sessionsServeurProvider));
    auto attenteServeur = State::awaitValue(container, sessionsServeurProvider);
    const QHash<QString, double> serveur = co_await std::move(attenteServeur);
    const QString boutique = *boutiqueId;
    // Summed in SQL per session and upload state: a year of sales stays one short read.
    auto lecture = base->lire([boutique](Local::Requetes &r) { return Local::OperationsCaisse::totauxVentesParSession(r, boutique); });
    const auto locaux = co_await std::move(lecture);
    QHash<QString, double> totaux = serveur;
    // The server's total already covers the sent sales. With 50 000 from the server, and 30 000
    // sent and 5 000 unsent here, the 30 000 is skipped and the result is 55 000. For a session
    // the server gave no total for, both local sums count from 0 and make 35 000.
    for (const auto &l : locaux) {
        if (l.synced && serveur.contains(l.sessionId))
            continue;
        totaux[l.sessionId] += l.total;
    }
    co_return totaux;
}

} // namespace


const State::Family<State::FutureProvider<Models::VenteListResponse>, QString> sessionVentesProvider{
    [](State::Ref &ref, QString sessionId) { return ventesDeSession(ref, std::move(sessionId)); },
    {.name = u"sessionVentes"_s, .autoDispose = true}};

// Renewed after a cash-out, once at once and once when its push ends, and along with the other
// figures by `rafraichirChiffresCaisse`.
const State::Family<State::FutureProvider<std::optional<SessionDetail>>, QString> sessionDetailProvider{
    [](State::Ref &ref, QString sessionId) { return detailDeSession(ref, std::move(sessionId)); },
    {.name = u"sessionDetail"_s}};

const State::FutureProvider<QHash<QString, double>> sessionsServeurProvider{
    [](State::Ref &ref) { return sessionsServeur(ref); }, {.name = u"sessionsServeur"_s, .autoDispose = true}};

const State::FutureProvider<std::vector<Local::LocalSession>> sessionsFermeesProvider{
    [](State::Ref &ref) { return sessionsFermees(ref); }, {.name = u"sessionsFermees"_s, .autoDispose = true}};

const State::FutureProvider<QHash<QString, double>> ventesTotauxParSessionProvider{
    [](State::Ref &ref) { return ventesTotauxParSession(ref); },
    {.name = u"ventesTotauxParSession"_s, .autoDispose = true}};

// Returns the list itself, not a copy, so other code can append its own invalidation and have it
// run with these. Being local to the function, it is built on the first call and does not depend
// on the order in which globals are initialised.
std::vector<std::function<void(State::ProviderContainer &)>> &chiffresCaisse()
{
    static std::vector<std::function<void(State::ProviderContainer &)>> invalidations{
        [](State::ProviderContainer &container) {
            // The families are given whole, without a session's identifier, so the refresh is not
            // tied to the current session.
            container.invalidate(sessionVentesProvider);
            container.invalidate(sessionResumeServeurProvider);
            container.invalidate(sessionDetailProvider);
        }};
    return invalidations;
}

void rafraichirChiffresCaisse(State::ProviderContainer &container)
{
    // Walks the live list: an entry must not add to it while it runs, as a growing vector would
    // invalidate the loop's iterators.
    for (const auto &invalider : chiffresCaisse())
        invalider(container);
}

} // namespace Kovalu::Sessions

namespace Kovalu::Sessions {

const State::AsyncNotifierProvider<SessionNotifier> sessionNotifierProvider{
    {.name = QStringLiteral("sessionNotifier")}};

} // namespace Kovalu::Sessions
