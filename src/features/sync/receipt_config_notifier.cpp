/*
 * Keeps the current shop's receipt settings as observable state, writes changes locally before
 * asking for an upload, and builds document headers from them. build loads the settings and then
 * follows the stored row; save and reset write the row, publish the new value and start a detached
 * push whose failure does not reach the caller. The header functions read the same provider
 * together with the shop record, either at once from what is loaded or after a bounded wait.
 */
#include "features/sync/sync.h"

#include "core/horloge.h"
#include "features/auth/auth.h"
#include "features/sync/recu_config_repository.h"
#include "framework/async/task.h"
#include "framework/async/timeout.h"
#include "framework/state/await_value.h"
#include "shared/images/media_url.h"

#include <QDebug>

#include <chrono>
#include <memory>

namespace Kovalu::Sync {

namespace {

// Runs detached, so it holds its own share of the service until the push ends. Failures other than
// cancellation are logged and dropped, as nobody awaits the result; cancellation must pass through
// for the task to stop.
QCoro::Task<void> envoyer(std::shared_ptr<SyncService> service)
{
    auto envoi = service->pushPending();
    try {
        co_await std::move(envoi);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The row stays unsynced; the engine's next pass sends it.
        qDebug().noquote() << "Sync [recu] reportée :" << Async::describe(std::current_exception());
    }
}

void demanderEnvoi(State::ProviderContainer &container)
{
    Async::launch(envoyer(container.read(syncServiceProvider)));
}

// Limit for each of the two reads below, not for their sum when they run together.
constexpr std::chrono::milliseconds kDelaiLecture{3'000};

// Gives the loaded settings without waiting when there are some. Otherwise a timeout or a load
// error yields nullopt, leaving the caller to choose a fallback; only cancellation is thrown on.
QCoro::Task<std::optional<Models::ReceiptConfig>> lireReglages(State::ProviderContainer &container, Async::Clock &horloge)
{
    if (const auto &actuel = container.read(receiptConfigProvider).valueOrNull())
        co_return *actuel;
    try {
        auto attente = Async::withTimeout(State::awaitValue(container, receiptConfigProvider), kDelaiLecture, horloge);
        const Models::ReceiptConfig lu = co_await std::move(attente);
        co_return lu;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Models::BoutiqueModel>> lireBoutique(State::ProviderContainer &container, Async::Clock &horloge)
{
    // Two levels of absence meet here: no value loaded yet leads to the wait, while a loaded value
    // that holds no shop is returned at once as nullopt.
    if (const auto &actuel = container.read(Auth::boutiqueInfoProvider).valueOrNull())
        co_return *actuel;
    try {
        auto attente = Async::withTimeout(State::awaitValue(container, Auth::boutiqueInfoProvider), kDelaiLecture, horloge);
        const std::optional<Models::BoutiqueModel> lu = co_await std::move(attente);
        co_return lu;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<Shared::Documents::EnteteBoutique> appliquerMarque(State::ProviderContainer &container,
                                                              Async::Clock &horloge,
                                                              Shared::Documents::EnteteBoutique entete)
{
    // Both reads start at once, so that the whole wait is at most one limit.
    auto lectureReglages = lireReglages(container, horloge);
    auto lectureBoutique = lireBoutique(container, horloge);
    const std::optional<Models::ReceiptConfig> reglages = co_await std::move(lectureReglages);
    const std::optional<Models::BoutiqueModel> boutique = co_await std::move(lectureBoutique);
    const Shared::Documents::EnteteBoutique frais = Shared::Documents::enteteDepuis(
        reglages.value_or(Models::ReceiptConfig{}), boutique, container.read(Shared::Images::apiOriginProvider));
    // A logo already in the header wins, and the shop's fills the gap. The colours have no such
    // rule: they are replaced, with those of a default ReceiptConfig if the settings did not come
    // in time.
    const std::optional<QString> logo = entete.logoMarque ? entete.logoMarque : frais.logoMarque;
    co_return entete.avecMarque(frais.couleurPrincipale, frais.couleurSecondaire, logo);
}

} // namespace

// Watching the shop's identifier makes a change of shop run this again. The stop token is taken
// before the first wait and tested after each one, so that a notifier disposed meanwhile is not
// touched and no subscription is opened for it.
QCoro::Task<Models::ReceiptConfig> ReceiptConfigNotifier::build()
{
    (void)ref().watch(Auth::currentBoutiqueIdProvider);
    auto &container = ref().container();
    const auto stop = stopToken();
    auto attente = Auth::attendreBoutiqueCourante(container);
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
            // A missing row keeps the current value instead of blanking the settings.
            if (!ligne)
                return;
            const auto &courant = state().valueOrNull();
            // The row also changes through save, which publishes the value itself; skipping an
            // equal value spares the watchers a second notification.
            if (courant && *courant == *ligne)
                return;
            setState(State::AsyncValue<Models::ReceiptConfig>::data(*ligne));
        }));
    // The listener captures this, so it must be cancelled before the notifier goes. Once build
    // returns, this callback is what still holds the subscription.
    ref().onDispose([suivi] { suivi->cancel(); });
    co_return charge;
}

// The commands test the notifier's token after each wait: it may have gone with its container
// meanwhile, and `this` and the container with it. The row written stays and leaves with the next pass.
QCoro::Task<void> ReceiptConfigNotifier::save(Models::ReceiptConfig reglages)
{
    const auto stop = stopToken();
    auto &container = ref().container();
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || stop.stopRequested())
        co_return;
    auto repo = container.read(recuConfigRepositoryProvider);
    auto ecriture = repo->save(*boutique, reglages);
    co_await std::move(ecriture);
    if (stop.stopRequested())
        co_return;
    // Published only once the row is written, so the state never shows settings the database
    // refused.
    setState(State::AsyncValue<Models::ReceiptConfig>::data(reglages));
    demanderEnvoi(container);
}

QCoro::Task<void> ReceiptConfigNotifier::reset()
{
    // Taken from the state before any wait. If no settings are loaded yet, there are no colours to
    // keep and the plain defaults are used.
    Models::ReceiptConfig defaut;
    if (const auto &courant = state().valueOrNull())
        defaut = defaut.copyWith(courant->couleurPrincipale, courant->couleurSecondaire);
    const auto stop = stopToken();
    auto &container = ref().container();
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (stop.stopRequested())
        co_return;
    // Unlike save, a missing shop does not end the command: the defaults are still published, just
    // not stored or uploaded.
    if (boutique) {
        auto repo = container.read(recuConfigRepositoryProvider);
        auto ecriture = repo->save(*boutique, defaut);
        co_await std::move(ecriture);
        if (stop.stopRequested())
            co_return;
        demanderEnvoi(container);
    }
    setState(State::AsyncValue<Models::ReceiptConfig>::data(defaut));
}

QCoro::Task<std::optional<Models::ReceiptConfig>> reglagesRecu(State::ProviderContainer &container)
{
    // Kept in a local variable because lireReglages holds the clock by reference during its wait.
    auto horloge = container.read(Core::horlogeProvider);
    auto lecture = lireReglages(container, *horloge);
    std::optional<Models::ReceiptConfig> reglages = co_await std::move(lecture);
    co_return reglages;
}

Shared::Documents::EnteteBoutique enteteBoutique(State::ProviderContainer &container)
{
    const std::optional<Models::ReceiptConfig> &reglages = container.read(receiptConfigProvider).valueOrNull();
    const auto &boutique = container.read(Auth::boutiqueInfoProvider).valueOrNull();
    // Flattens the shop's two levels: both a record still loading and a loaded but empty one give
    // nullopt.
    return Shared::Documents::enteteDepuis(reglages.value_or(Models::ReceiptConfig{}),
                                           boutique ? *boutique : std::nullopt,
                                           container.read(Shared::Images::apiOriginProvider));
}

// The returned function keeps the container's address and a reference to the clock, so both must
// outlive it and any task it has started.
MarqueBoutique marqueBoutique(State::ProviderContainer *container, Async::Clock &horloge)
{
    if (!container)
        return [](Shared::Documents::EnteteBoutique entete) -> QCoro::Task<Shared::Documents::EnteteBoutique> {
            co_return entete;
        };
    // This lambda is no coroutine itself: it passes its captures on as arguments to
    // appliquerMarque. The task therefore does not depend on the function object, which may be
    // destroyed while the task still waits.
    return [container, &horloge](Shared::Documents::EnteteBoutique entete) {
        return appliquerMarque(*container, horloge, std::move(entete));
    };
}

} // namespace Kovalu::Sync
