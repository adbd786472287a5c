#include "features/formation/formation.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"

#include <QCoroSignal>
#include <QDebug>

namespace Kovalu::Formation {

namespace {

class Fin : public QObject {
    Q_OBJECT
signals:
    void atteinte();
};

// Waits for `tache` for at most `delai`; its failure or its lateness is only logged. A late task
// runs on by itself and is forgotten.
QCoro::Task<void> attendreAuPlus(QCoro::Task<void> tache, std::chrono::milliseconds delai)
{
    auto fin = std::make_shared<Fin>();
    auto termine = std::make_shared<bool>(false);
    Async::launch(
        [](QCoro::Task<void> tache, std::shared_ptr<Fin> fin, std::shared_ptr<bool> termine) -> QCoro::Task<void> {
            try {
                co_await std::move(tache);
            } catch (...) {
                qDebug().noquote() << "Envoi avant formation reporté :" << Async::describe(std::current_exception());
            }
            *termine = true;
            emit fin->atteinte();
        }(std::move(tache), fin, termine));
    if (*termine)
        co_return;
    co_await qCoro(fin.get(), &Fin::atteinte, delai);
}

QCoro::Task<void> envoyerLesVentesReelles(std::shared_ptr<Sync::SyncService> sync)
{
    auto push = sync->pushPending();
    co_await std::move(push);
}

} // namespace

FormationService::FormationService(State::ProviderContainer &container)
    : _container(container)
{
}

QCoro::Task<void> FormationService::commencer()
{
    if (_container.read(Core::modeFormationProvider))
        co_return;
    // Real sales made before training reach the server first, whenever the network allows.
    co_await attendreAuPlus(envoyerLesVentesReelles(_container.read(Sync::syncServiceProvider)), kDelaiEnvoi);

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
    } catch (...) {
        // The practice rows stay in the training file until the next start empties it.
        qDebug().noquote() << "Effacement de la formation reporté :" << Async::describe(std::current_exception());
    }
    co_await _container.read(Core::secureStorageProvider)->saveModeFormation(false);
    _container.read(Core::modeFormationProvider.notifier()).set(false);
}

} // namespace Kovalu::Formation

#include "formation.moc"
