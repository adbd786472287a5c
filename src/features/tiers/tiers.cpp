/*
 * Creates, edits and refreshes customers and suppliers, and records their payments, with the local
 * database as the source of what is shown. A record is written locally first and sent to the
 * server afterwards, so a lost network leaves it waiting instead of losing it. Refusals by the
 * server are attached to the record as incidents, except a conflict on a new record, which removes
 * it. In the other direction, building a list starts a pull from the server whose rows reach the
 * screen through the database stream.
 */
#include "features/tiers/tiers.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/connexions.h"
#include "core/horloge.h"
#include "core/utils/arrondi.h"
#include "data/models/modes_paiement.h"
#include "core/uuid.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "features/tiers/telephone_tier.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

using Core::AppException;

// The UTF-8 bytes are kept in a member because what() returns a pointer into them, which must live
// as long as the exception. They are built from message, since texte has already been moved from.
PaiementRefuse::PaiementRefuse(QString texte, bool fermee)
    : message(std::move(texte)), caisseFermee(fermee), _what(message.toUtf8())
{
}

TiersService::TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api,
                           std::shared_ptr<Core::UuidSource> uuids, std::shared_ptr<Async::Clock> horloge)
    : _base(std::move(base)), _api(std::move(api)), _uuids(std::move(uuids)), _horloge(std::move(horloge))
{
}

QCoro::Task<Local::LocalTier> TiersService::envoyer(Local::LocalTier tier)
{
    auto envoi = Sync::envoyerTier(*_base, *_api, std::move(tier));
    co_return co_await std::move(envoi);
}

QCoro::Task<void> TiersService::signaler(Local::LocalTier tier, AppException refus)
{
    auto signalement = Sync::signalerRefusTier(*_base, std::move(tier), std::move(refus));
    co_await std::move(signalement);
}

QCoro::Task<Local::LocalTier> TiersService::creer(QString boutiqueId, QString nom, std::optional<QString> telephone,
                                                  QString type)
{
    const QString id = _uuids ? _uuids->next() : Core::RandomUuidSource().next();
    // Throws on an invalid number, so this must stay ahead of the upsert for nothing to be stored
    // in that case.
    const std::optional<QString> verifie = telephoneVerifie(telephone);
    auto ligne = Local::LocalTiersCompanion::insert(id, boutiqueId, nom, type);
    ligne.telephone = verifie;
    ligne.soldeDu = 0.0;
    ligne.soldeInitial = 0.0;
    ligne.fideliteAchats = 0;
    ligne.fidelitePoints = 0;
    // Marks the row as waiting for upload, so a failed send below does not lose it.
    ligne.synced = false;
    co_await _base->upsertTier(ligne);
    const std::optional<Local::LocalTier> stocke = co_await _base->getTier(id);
    if (!stocke)
        throw Core::UnknownException(u"Le client n'a pas pu être enregistré. Réessayez."_s);

    // The handlers below only note the outcome, because C++ forbids co_await inside a catch block;
    // the database work each case needs is done after the try.
    std::optional<Local::LocalTier> envoye;
    std::optional<AppException> refus;
    std::exception_ptr conflit;
    try {
        auto envoi = envoyer(*stocke);
        envoye = co_await std::move(envoi);
    } catch (const Core::ConflictException &) {
        // Must stay ahead of the AppException handler, which would otherwise take the conflict for
        // an ordinary refusal and keep the row. The exception_ptr preserves the exact exception
        // for the caller.
        conflit = std::current_exception();
    } catch (const AppException &erreur) {
        // An interruption leaves refus empty: no incident is recorded and the row simply stays
        // waiting.
        if (!Sync::interrompt(erreur))
            refus = erreur;
    }
    if (envoye)
        co_return *envoye;
    if (conflit) {
        // The number belongs to someone else there: this new record must not be sent again.
        auto suppression = _base->executer([id](Local::Requetes &r) {
            return r.supprimerLigne(Local::Tables::localTiers(), id);
        });
        co_await std::move(suppression);
        std::rethrow_exception(conflit);
    }
    if (refus) {
        auto signalement = signaler(*stocke, *refus);
        co_await std::move(signalement);
    }
    // Read again so the caller gets the row as it stands after a refusal was recorded; the earlier
    // copy serves if the row has gone.
    const std::optional<Local::LocalTier> final = co_await _base->getTier(id);
    co_return final.value_or(*stocke);
}

// Unlike creer, this has no separate conflict handler: a conflict becomes an incident and the
// edited row is kept.
QCoro::Task<Local::LocalTier> TiersService::modifierLocal(Local::LocalTier tier, QString nom,
                                                          std::optional<QString> telephone)
{
    const std::optional<QString> verifie = telephoneVerifie(telephone);
    co_await _base->modifierTier(tier.id, nom, verifie);
    const std::optional<Local::LocalTier> lu = co_await _base->getTier(tier.id);
    Local::LocalTier stocke = lu.value_or(tier);
    // When the row cannot be read back, the edits are put on the caller's copy, so that what is
    // sent still carries the new name and number.
    if (!lu) {
        stocke.nom = nom;
        stocke.telephone = verifie;
    }

    std::optional<Local::LocalTier> envoye;
    std::optional<AppException> refus;
    try {
        auto envoi = envoyer(stocke);
        envoye = co_await std::move(envoi);
    } catch (const AppException &erreur) {
        if (!Sync::interrompt(erreur))
            refus = erreur;
    }
    if (envoye) {
        // Acceptance clears the incident left by an earlier refusal. It is looked up under the id
        // the record had before sending, as the answer may carry another one.
        auto levee = _base->leverIncident(u"client"_s, tier.id);
        co_await std::move(levee);
        co_return *envoye;
    }
    if (refus) {
        auto signalement = signaler(stocke, *refus);
        co_await std::move(signalement);
    }
    co_return stocke;
}

QCoro::Task<Local::LocalPaiementTier> TiersService::enregistrerPaiement(QString auteur, QString paiementId, QString mode,
                                                                        Local::LocalTier tier, double montant)
{
    // Written as a negation so that NaN is refused along with zero and negative amounts.
    if (!(montant > 0))
        throw PaiementRefuse(u"Saisissez le montant reçu."_s);
    const std::optional<Local::LocalSession> session = co_await _base->getSessionOuverte(tier.boutiqueId);
    // Cash needs an open till to be counted in. Other modes pass without one, and the payment then
    // has no session id.
    if (mode == Models::ModesPaiement::especes && !session)
        throw PaiementRefuse(u"Ouvrez d'abord la caisse (ou choisissez « Par téléphone »)."_s, true);
    auto paiement = Local::LocalPaiementsTiersCompanion::insert(paiementId, tier.boutiqueId, tier.id, montant, mode);
    paiement.sessionId = session ? std::optional<QString>(session->id) : std::nullopt;
    paiement.auteurNom = auteur;
    paiement.datePaiement = (_horloge ? *_horloge : Async::systemClock()).now();
    auto enregistrement = _base->enregistrerPaiementTier(paiement);
    const std::optional<Local::LocalPaiementTier> stocke = co_await std::move(enregistrement);
    // No stored row means the balance was already settled when the payment was applied, so the
    // caller gets a refusal rather than an empty result.
    if (!stocke)
        throw PaiementRefuse(u"Rien à payer : ce compte est déjà à jour."_s);
    co_return *stocke;
}

QString montantPourSolder(double solde)
{
    // Rounding to the cent first keeps floating-point residue from adding a franc: 1250.0000001
    // gives "1250", while 1250.40 gives "1251". A residue such as 0.004 gives "0".
    const double auCentime = Core::arrondir(solde, 2);
    if (!(auCentime > 0))
        return u"0"_s;
    // The integer cast keeps large amounts in plain digits; QString::number on a double would
    // write 1250000 as "1.25e+06".
    return QString::number(static_cast<qint64>(std::ceil(auCentime)));
}

QCoro::Task<std::optional<Local::LocalTier>> clientActuel(std::shared_ptr<Local::AppDatabase> base,
                                                          std::optional<Local::LocalTier> choisi)
{
    if (!choisi)
        co_return std::nullopt;
    const std::optional<Local::LocalTier> parId = co_await base->getTier(choisi->id);
    if (parId)
        co_return parId;
    // Without a number there is nothing left to search by, so the caller's copy is returned even
    // though it may be out of date.
    if (!choisi->telephone || choisi->telephone->isEmpty())
        co_return choisi;
    auto lecture = base->getTierParTelephone(choisi->boutiqueId, choisi->typeTiers, *choisi->telephone);
    const std::optional<Local::LocalTier> parTelephone = co_await std::move(lecture);
    if (parTelephone)
        co_return parTelephone;
    co_return choisi;
}

QCoro::Task<void> rapatrierTiers(State::ProviderContainer &container, QString boutiqueId, QString type,
                                 bool verifierReseau)
{
    try {
        const auto connectivite = container.read(Core::connectivityProvider);
        // An absent connectivity service does not block the pull; it is then attempted as if
        // online.
        if (verifierReseau && connectivite && !connectivite->isOnline())
            co_return;
        auto sync = container.read(Sync::syncServiceProvider);
        auto api = container.read(Remote::tiersApiProvider);
        auto base = container.read(Local::appDatabaseProvider);
        // The task holds its own copies of the api, the database and the strings, so it does not
        // depend on the container once it is queued.
        auto tache = sync->exclusif([api, base, boutiqueId, type]() -> QCoro::Task<void> {
            auto appel = Core::guardDio(api->listTousTiers(boutiqueId, type));
            const auto liste = co_await std::move(appel);
            std::vector<Local::LocalTiersCompanion> lignes;
            lignes.reserve(liste.elements.size());
            for (const Models::TierModel &t : liste.elements) {
                auto c = Local::LocalTiersCompanion::insert(t.id, t.boutiqueId, t.nom, t.typeTiers);
                c.telephone = t.telephone;
                c.soldeDu = t.soldeDu;
                c.fideliteAchats = t.fideliteAchats;
                c.fidelitePoints = t.fidelitePoints;
                // These rows come from the server, so they must not be queued for upload.
                c.synced = true;
                lignes.push_back(std::move(c));
            }
            const std::optional<QString> genre = type;
            // The type limits the update to the kind that was requested, and liste.complete tells
            // the database whether the list is the whole of it.
            auto application = base->appliquerTiersServeur(boutiqueId, lignes, genre, liste.complete);
            co_await std::move(application);
        });
        co_await std::move(tache);
    } catch (const Async::Cancelled &) {
        // Cancellation has to reach the awaiting caller; the catch-all below would otherwise
        // swallow it like a network failure.
        throw;
    } catch (...) {
        // The local rows stay as they were; the next refresh tries again.
    }
}

const State::Family<State::StreamProvider<std::vector<Local::LocalTier>>, QString> tiersProvider{
    [](State::Ref &ref, QString type) {
        using Liste = std::vector<Local::LocalTier>;
        const auto auth = ref.watch(Auth::authStateProvider);
        auto base = ref.watch(Local::appDatabaseProvider);
        // Until the sign-in state is known the stream emits nothing, so the list stays loading
        // instead of briefly looking empty. A known absence of user gives an empty list at once.
        if (!auth.hasValue())
            return Async::Stream<Liste>::never();
        if (!*auth.valueOrNull())
            return Async::Stream<Liste>::just({});
        return Auth::fluxDeLaBoutique<Liste>(ref, [&](const QString &boutiqueId) {
            // The pull runs detached, so the local rows are shown without waiting for the server;
            // what it stores then arrives through the watched query.
            Async::launch(rapatrierTiers(ref.container(), boutiqueId, type));
            return base->watchTiersByBoutique(boutiqueId, type);
        });
    },
    {.name = QStringLiteral("tiers")}};

const State::StateProvider<QString> tiersTypeProvider{
    [](State::Ref &) { return QString::fromLatin1(Models::TierModel::kClient); }, {.name = QStringLiteral("tiersType")}};

const State::FutureProvider<std::vector<Local::LocalTier>> clientsProvider{
    [](State::Ref &ref) -> QCoro::Task<std::vector<Local::LocalTier>> {
        auto &container = ref.container();
        // The returned value is unused: watching is what makes this provider rebuild when the list
        // changes, while awaitValue below supplies the result.
        ref.watch(tiersProvider(QString::fromLatin1(Models::TierModel::kClient)));
        auto attente = State::awaitValue(container, tiersProvider(QString::fromLatin1(Models::TierModel::kClient)));
        co_return co_await std::move(attente);
    },
    {.name = QStringLiteral("clients")}};

} // namespace Kovalu::Tiers

namespace Kovalu::Tiers {

// A change of database or api builds a new service; a holder of the old one keeps its own database
// alive through the shared pointer.
const State::Provider<std::shared_ptr<TiersService>> tiersServiceProvider{
    [](State::Ref &ref) {
        return std::make_shared<TiersService>(ref.watch(Local::appDatabaseProvider), ref.watch(Remote::tiersApiProvider),
                                              ref.watch(Core::uuidSourceProvider), ref.watch(Core::horlogeProvider));
    },
    {.name = QStringLiteral("tiersService")}};

} // namespace Kovalu::Tiers
