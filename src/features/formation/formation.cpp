#include "features/formation/formation.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/async/timeout.h"

#include <QDebug>

namespace Kovalu::Formation {

FormationService::FormationService(State::ProviderContainer &container)
    : _container(container)
{
}

QCoro::Task<void> FormationService::commencer()
{
    if (_container.read(Core::modeFormationProvider))
        co_return;
    // Real sales made before training reach the server first, whenever the network allows.
    // A failed or late push is only logged: a late one runs on by itself and is forgotten.
    auto envoi = _container.read(Sync::syncServiceProvider)->pushPending();
    auto horloge = _container.read(Core::horlogeProvider);
    try {
        co_await Async::withTimeout(std::move(envoi), kDelaiEnvoi, *horloge);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        qDebug().noquote() << "Envoi avant formation reporté :" << Async::describe(std::current_exception());
    }

    auto reelle = _container.read(Local::appDatabaseProvider);
    auto formation = Local::AppDatabase::formation();
    std::exception_ptr echec;
    try {
        co_await formation->copierCatalogueDepuis(*reelle);
    } catch (...) {
        echec = std::current_exception();
    }
    if (echec) {
        formation->close();
        // The settings screen shows this failure: it must be in the user's words.
        try {
            std::rethrow_exception(echec);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (const Core::AppException &) {
            throw;
        } catch (...) {
            qWarning().noquote() << "Copie du catalogue de formation impossible :" << Async::describe(echec);
        }
        throw Core::UnknownException(QString::fromUtf8(kEchecCopie));
    }
    formation->close();

    co_await _container.read(Core::secureStorageProvider)->saveModeFormation(true);
    _container.read(Core::modeFormationProvider.notifier()).set(true);
}

QCoro::Task<void> FormationService::terminer()
{
    if (!_container.read(Core::modeFormationProvider))
        co_return;
    try {
        auto base = _container.read(Local::appDatabaseProvider);
        co_await base->toutEffacer();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The practice rows stay in the training file until the next start empties it.
        qDebug().noquote() << "Effacement de la formation reporté :" << Async::describe(std::current_exception());
    }
    co_await _container.read(Core::secureStorageProvider)->saveModeFormation(false);
    _container.read(Core::modeFormationProvider.notifier()).set(false);
}

} // namespace Kovalu::Formation

namespace Kovalu::Formation {

const State::Provider<std::shared_ptr<FormationService>> formationServiceProvider{
    [](State::Ref &ref) { return std::make_shared<FormationService>(ref.container()); },
    {.name = QStringLiteral("formationService")}};

} // namespace Kovalu::Formation
