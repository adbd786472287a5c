#include "features/sync/passe.h"

#include "core/formation/mode_formation.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"

namespace Kovalu::Sync {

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
    etat->tiers = container.read(Tiers::tiersServiceProvider);
    etat->recu = container.read(recuConfigRepositoryProvider);

    // Weak: the subscriptions live in the state they would otherwise keep alive.
    const std::weak_ptr<Etat> faible = etat;
    const auto arreter = [faible](QString raison) {
        if (auto etat = faible.lock(); etat && !etat->arret.stopRequested()) {
            etat->raison = std::move(raison);
            etat->arret.requestStop();
        }
    };
    const QString jeton = etat->utilisateur.token;
    etat->suiviSession = container.listen(
        Auth::authStateProvider, [arreter, jeton](const State::AsyncValue<std::optional<Models::SessionUser>> &suivant) {
            const auto &utilisateur = suivant.valueOrNull();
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
    if (_etat->finDuService.stopRequested())
        throw Interruption(QStringLiteral("le moteur de synchronisation s’arrête"));
    if (_etat->arret.stopRequested())
        throw Interruption(_etat->raison);
}

} // namespace Kovalu::Sync
