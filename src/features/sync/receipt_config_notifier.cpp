#include "features/sync/receipt_config_notifier.h"

#include "features/auth/auth.h"
#include "features/sync/recu_config_repository.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QDebug>

#include <memory>

namespace Kovalu::Sync {

namespace {

QCoro::Task<void> envoyer(std::shared_ptr<SyncService> service)
{
    auto envoi = service->pushPending();
    try {
        co_await std::move(envoi);
    } catch (...) {
        // The row stays unsynced; the engine's next pass sends it.
        qDebug().noquote() << "Sync [recu] reportée :" << Async::describe(std::current_exception());
    }
}

void demanderEnvoi(State::ProviderContainer &container)
{
    Async::launch(envoyer(container.read(syncServiceProvider)));
}

} // namespace

QCoro::Task<Models::ReceiptConfig> ReceiptConfigNotifier::build()
{
    (void)ref().watch(Auth::currentBoutiqueIdProvider);
    auto &container = ref().container();
    const auto stop = stopToken();
    auto attente = State::awaitValue(container, Auth::currentBoutiqueIdProvider);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || stop.stopRequested())
        co_return Models::ReceiptConfig{};
    auto repo = container.read(recuConfigRepositoryProvider);
    auto chargement = repo->load(*boutique);
    const Models::ReceiptConfig charge = co_await std::move(chargement);
    if (stop.stopRequested())
        co_return charge;
    auto suivi = std::make_shared<Async::Subscription>(
        repo->watch(*boutique).listen([this](const std::optional<Models::ReceiptConfig> &ligne) {
            if (!ligne)
                return;
            const auto &courant = state().valueOrNull();
            if (courant && *courant == *ligne)
                return;
            setState(State::AsyncValue<Models::ReceiptConfig>::data(*ligne));
        }));
    ref().onDispose([suivi] { suivi->cancel(); });
    co_return charge;
}

QCoro::Task<void> ReceiptConfigNotifier::save(Models::ReceiptConfig reglages)
{
    auto &container = ref().container();
    auto attente = State::awaitValue(container, Auth::currentBoutiqueIdProvider);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique)
        co_return;
    auto repo = container.read(recuConfigRepositoryProvider);
    auto ecriture = repo->save(*boutique, reglages);
    co_await std::move(ecriture);
    setState(State::AsyncValue<Models::ReceiptConfig>::data(reglages));
    demanderEnvoi(container);
}

QCoro::Task<void> ReceiptConfigNotifier::reset()
{
    Models::ReceiptConfig defaut;
    if (const auto &courant = state().valueOrNull())
        defaut = defaut.copyWith(courant->couleurPrincipale, courant->couleurSecondaire);
    auto &container = ref().container();
    auto attente = State::awaitValue(container, Auth::currentBoutiqueIdProvider);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (boutique) {
        auto repo = container.read(recuConfigRepositoryProvider);
        auto ecriture = repo->save(*boutique, defaut);
        co_await std::move(ecriture);
        demanderEnvoi(container);
    }
    setState(State::AsyncValue<Models::ReceiptConfig>::data(defaut));
}

} // namespace Kovalu::Sync
