#include "features/tiers/tiers.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/connexions.h"
#include "core/uuid.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

namespace {

using Core::AppException;

bool interrompt(const AppException &erreur)
{
    switch (erreur.kind()) {
    case AppException::Kind::AccountDisabled:
    case AppException::Kind::Unauthorized:
    case AppException::Kind::Timeout:
    case AppException::Kind::Network:
        return true;
    default:
        return false;
    }
}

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

TiersService::TiersService(std::shared_ptr<Local::AppDatabase> base, std::shared_ptr<Remote::TiersApi> api,
                           std::shared_ptr<Core::UuidSource> uuids)
    : _base(std::move(base)), _api(std::move(api)), _uuids(std::move(uuids))
{
}

QCoro::Task<int> TiersService::pousserEnAttente(QString boutiqueId, Async::StopToken arret)
{
    auto lecture = _base->executer([boutiqueId](Local::Requetes &r) {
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
        arret.throwIfStopped();
        std::optional<AppException> refus;
        try {
            auto envoi = envoyer(tier);
            co_await std::move(envoi);
        } catch (const AppException &erreur) {
            if (interrompt(erreur))
                throw;
            refus = erreur;
        }
        if (refus) {
            auto signalement = _base->signalerIncident(boutiqueId, tier.id, libelle(tier),
                                                       refus->message() + QStringLiteral(" Corrigez sa fiche."),
                                                       QStringLiteral("client"));
            co_await std::move(signalement);
            continue;
        }
        auto levee = _base->leverIncident(QStringLiteral("client"), tier.id);
        co_await std::move(levee);
        ++envoyes;
    }
    co_return envoyes;
}

QCoro::Task<void> TiersService::envoyer(Local::LocalTier tier)
{
    Models::TierCreateRequest requete{.id = tier.id, .boutiqueId = tier.boutiqueId, .nom = tier.nom,
                                      .telephone = tier.telephone, .typeTiers = tier.typeTiers};
    if (tier.soldeInitial > 0)
        requete.soldeInitial = tier.soldeInitial;
    auto appel = Core::guardDio(_api->createTier(requete));
    const Models::TierModel serveur = co_await std::move(appel);
    auto marquage = _base->transaction([tier, serveur](Local::Requetes &r) {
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

QCoro::Task<Local::LocalTier> TiersService::creer(QString boutiqueId, QString nom, std::optional<QString> telephone,
                                                  QString type)
{
    const QString id = _uuids ? _uuids->next() : Core::RandomUuidSource().next();
    const std::optional<QString> verifie = telephoneVerifie(telephone);
    auto ligne = Local::LocalTiersCompanion::insert(id, boutiqueId, nom, type);
    ligne.telephone = verifie;
    ligne.soldeDu = 0.0;
    ligne.soldeInitial = 0.0;
    ligne.fideliteAchats = 0;
    ligne.fidelitePoints = 0;
    ligne.synced = false;
    co_await _base->upsertTier(ligne);
    const std::optional<Local::LocalTier> stocke = co_await _base->getTier(id);
    if (!stocke)
        throw Core::UnknownException(u"Le client n'a pas pu être enregistré. Réessayez."_s);

    std::optional<AppException> refus;
    std::exception_ptr conflit;
    try {
        auto envoi = envoyer(*stocke);
        co_await std::move(envoi);
    } catch (const Core::ConflictException &) {
        conflit = std::current_exception();
    } catch (const AppException &erreur) {
        if (!interrompt(erreur))
            refus = erreur;
    }
    if (conflit) {
        // The server has this customer already: the local copy must not be sent again.
        auto suppression = _base->executer([id](Local::Requetes &r) {
            return r.supprimerLigne(Local::Tables::localTiers(), id);
        });
        co_await std::move(suppression);
        std::rethrow_exception(conflit);
    }
    if (refus) {
        auto signalement = _base->signalerIncident(boutiqueId, id, libelle(*stocke),
                                                   refus->message() + QStringLiteral(" Corrigez sa fiche."),
                                                   QStringLiteral("client"));
        co_await std::move(signalement);
    }
    const std::optional<Local::LocalTier> final = co_await _base->getTier(id);
    co_return final.value_or(*stocke);
}

QCoro::Task<std::optional<Local::LocalTier>> clientActuel(std::shared_ptr<Local::AppDatabase> base,
                                                          std::optional<Local::LocalTier> choisi)
{
    if (!choisi)
        co_return std::nullopt;
    const std::optional<Local::LocalTier> parId = co_await base->getTier(choisi->id);
    if (parId)
        co_return parId;
    if (!choisi->telephone || choisi->telephone->isEmpty())
        co_return choisi;
    auto lecture = base->getTierParTelephone(choisi->boutiqueId, choisi->typeTiers, *choisi->telephone);
    const std::optional<Local::LocalTier> parTelephone = co_await std::move(lecture);
    if (parTelephone)
        co_return parTelephone;
    co_return choisi;
}

QCoro::Task<void> rapatrierTiers(State::ProviderContainer &container, QString boutiqueId, QString type)
{
    try {
        auto sync = container.read(Sync::syncServiceProvider);
        auto api = container.read(Remote::tiersApiProvider);
        auto base = container.read(Local::appDatabaseProvider);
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
                c.synced = true;
                lignes.push_back(std::move(c));
            }
            const std::optional<QString> genre = type;
            auto application = base->appliquerTiersServeur(boutiqueId, lignes, genre, liste.complete);
            co_await std::move(application);
        });
        co_await std::move(tache);
    } catch (...) {
        // The local rows stay as they were; the next refresh tries again.
    }
}

const State::Family<State::StreamProvider<std::vector<Local::LocalTier>>, QString> tiersProvider{
    [](State::Ref &ref, QString type) {
        using Liste = std::vector<Local::LocalTier>;
        const auto auth = ref.watch(Auth::authStateProvider);
        auto base = ref.watch(Local::appDatabaseProvider);
        if (!auth.hasValue())
            return Async::Stream<Liste>::never();
        if (!*auth.valueOrNull())
            return Async::Stream<Liste>::just({});
        return Auth::fluxDeLaBoutique<Liste>(ref, [&](const QString &boutiqueId) {
            Async::launch(rapatrierTiers(ref.container(), boutiqueId, type));
            return base->watchTiersByBoutique(boutiqueId, type);
        });
    },
    {.name = QStringLiteral("tiers")}};

const State::FutureProvider<std::vector<Local::LocalTier>> clientsProvider{
    [](State::Ref &ref) -> QCoro::Task<std::vector<Local::LocalTier>> {
        auto &container = ref.container();
        ref.watch(tiersProvider(QString::fromLatin1(Models::TierModel::kClient)));
        auto attente = State::awaitValue(container, tiersProvider(QString::fromLatin1(Models::TierModel::kClient)));
        co_return co_await std::move(attente);
    },
    {.name = QStringLiteral("clients")}};

} // namespace Kovalu::Tiers
