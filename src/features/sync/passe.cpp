/*
 * Opens a synchronisation pass, decides when it must end, sorts server errors and remembers server
 * failures between passes. ouvrir gathers the clients and the database into one shared Etat, then
 * listens to the session and the training mode; a change leaves a reason and a stop, which
 * verifier turns into an Interruption. PannesServeur compares pass numbers, so nouvellePasse has
 * to run before the failures of a new pass are noted.
 */
#include "features/sync/passe.h"

#include "core/formation/mode_formation.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/sync/recu_config_repository.h"

#include <algorithm>

namespace Kovalu::Sync {

// _raison is declared before _what, so texte() reads a filled _raison here. _what keeps the UTF-8
// bytes because what() hands out a pointer into them.
Interruption::Interruption(QString raison) : _raison(std::move(raison)), _what(texte().toUtf8()) {}

bool interrompt(const Core::AppException &erreur)
{
    switch (erreur.kind()) {
    case Core::AppException::Kind::AccountDisabled:
    case Core::AppException::Kind::Unauthorized:
    case Core::AppException::Kind::Timeout:
    case Core::AppException::Kind::Network:
        return true;
    default:
        return false;
    }
}

bool estRefus(const Core::AppException &erreur)
{
    const auto statut = erreur.status();
    // A 404 or a 409 gives true; 408, 429, 500 and an error without a status give false.
    return statut && *statut >= 400 && *statut < 500 && *statut != 408 && *statut != 429;
}

void relancerSiPasRefus(const Core::AppException &erreur)
{
    // Tested before the status: an Unauthorized error carrying a 401 would otherwise pass for a
    // refusal of the record.
    if (interrompt(erreur))
        throw Interruption(erreur.message());
    if (!estRefus(erreur))
        erreur.raise();
}

bool estPanneServeur(const Core::AppException &erreur)
{
    const auto statut = erreur.status();
    return statut && *statut >= 500;
}

void PannesServeur::nouvellePasse()
{
    // Once _passe becomes 6, entries of pass 5 stay and those of pass 4 go.
    ++_passe;
    // Only the previous pass counts: what did not fail in it starts afresh.
    _pannes.removeIf([this](const auto &panne) { return panne.value().passe < _passe - 1; });
}

bool PannesServeur::recidive(const QStringList &cles) const
{
    return std::any_of(cles.begin(), cles.end(), [this](const QString &cle) {
        const auto panne = _pannes.constFind(cle);
        return panne != _pannes.constEnd() && panne->passe >= _passe - 1;
    });
}

PannesServeur::Panne &PannesServeur::noter(const QString &cle)
{
    // operator[] creates a blank entry for an unknown key. An entry older than the previous pass
    // is blanked too, so its count does not carry over a gap.
    Panne &panne = _pannes[cle];
    if (panne.passe < _passe - 1)
        panne = {};
    panne.passe = _passe;
    return panne;
}

void PannesServeur::noterLot(const QStringList &cles)
{
    for (const QString &cle : cles)
        noter(cle);
}

int PannesServeur::noterSeul(const QString &cle)
{
    Panne &panne = noter(cle);
    if (panne.passeSeul == _passe)
        return panne.seul; // tried twice in one pass (its session's step, then the sales step)
    // Failing alone in passes 7 and 8 gives 1 then 2, which reaches kPassesSeulAvantIncident. If
    // pass 8 only saw it fail within a lot, passeSeul stays at 7 and failing alone in pass 9 gives
    // 1 again.
    panne.seul = panne.passeSeul == _passe - 1 ? panne.seul + 1 : 1;
    panne.passeSeul = _passe;
    return panne.seul;
}

void PannesServeur::oublier(const QStringList &cles)
{
    for (const QString &cle : cles)
        _pannes.remove(cle);
}

const State::Provider<std::shared_ptr<PannesServeur>> pannesServeurProvider{
    [](State::Ref &) { return std::make_shared<PannesServeur>(); }, {.name = QStringLiteral("pannesServeur")}};

std::optional<Passe> Passe::ouvrir(State::ProviderContainer &container, Async::StopToken finDuService)
{
    if (finDuService.stopRequested() || container.read(Core::modeFormationProvider))
        return std::nullopt;
    const auto session = container.read(Auth::authStateProvider);
    if (!session.hasValue() || !session.valueOrNull()->has_value())
        return std::nullopt;

    auto etat = std::make_shared<Etat>();
    etat->utilisateur = **session.valueOrNull();
    etat->base = container.read(Local::appDatabaseProvider);
    etat->sync = container.read(Remote::syncApiProvider);
    etat->boutiques = container.read(Remote::boutiquesApiProvider);
    etat->unites = container.read(Remote::produitUnitesApiProvider);
    etat->mouvements = container.read(Remote::mouvementsStockApiProvider);
    etat->produits = container.read(Remote::produitsApiProvider);
    etat->sessions = container.read(Remote::sessionsApiProvider);
    etat->comptes = container.read(Remote::tiersApiProvider);
    etat->devis = container.read(Remote::devisApiProvider);
    etat->uuids = container.read(Core::uuidSourceProvider);
    etat->horloge = container.read(Core::horlogeProvider);
    etat->recu = container.read(recuConfigRepositoryProvider);
    etat->pannes = container.read(pannesServeurProvider);

    // Weak: the subscriptions live in the state they would otherwise keep alive.
    const std::weak_ptr<Etat> faible = etat;
    const auto arreter = [faible](QString raison) {
        // The first reason is kept: a later change finds the stop already requested. The reason is
        // written before the stop because verifier reads it as soon as the stop shows.
        if (auto etat = faible.lock(); etat && !etat->arret.stopRequested()) {
            etat->raison = std::move(raison);
            etat->arret.requestStop();
        }
    };
    const QString jeton = etat->utilisateur.token;
    etat->suiviSession = container.listen(
        Auth::authStateProvider, [arreter, jeton](const State::AsyncValue<std::optional<Models::SessionUser>> &suivant) {
            const auto &utilisateur = suivant.valueOrNull();
            // The token is compared, not the user: the same person signed in again under a new
            // token ends the pass, while an update with the same token does not.
            if (!utilisateur || !utilisateur->has_value() || (*utilisateur)->token != jeton)
                arreter(QStringLiteral("la session a changé"));
        });
    etat->suiviMode = container.listen(Core::modeFormationProvider,
                                       [arreter](bool) { arreter(QStringLiteral("le mode formation a changé")); });
    etat->finDuService = finDuService;
    return Passe(std::move(etat));
}

void Passe::verifier() const
{
    // The end of the service is tested first, so its reason wins when both stops are set.
    if (_etat->finDuService.stopRequested())
        throw Interruption(QStringLiteral("le moteur de synchronisation s’arrête"));
    if (_etat->arret.stopRequested())
        throw Interruption(_etat->raison);
}

QCoro::Task<void> signaler(const Passe &passe, QString boutiqueId, QString elementId, QString libelle, QString message,
                           QString type, bool informatif)
{
    const QDateTime quand = passe.maintenant();
    // The lambda copies its strings, but passe itself is a reference and must outlive the awaited
    // task. Lifting and recording share one job, lifting first, or the new notice would be removed
    // with the old one.
    auto signalement = passe.base().executer([=](Local::Requetes &r) {
        if (informatif)
            r.leverIncident(type, elementId);
        r.signalerIncident(boutiqueId, elementId, libelle, message, type, informatif, quand);
    });
    co_await std::move(signalement);
}

} // namespace Kovalu::Sync
