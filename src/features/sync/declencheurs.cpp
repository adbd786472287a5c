// The triggers of the signed-in user's synchronisation (syncInitProvider): the first full
// synchronisation, another one 2 s after the network comes back (the last of close changes wins),
// and every 120 s a push when records wait. All timers run on the application's clock; they stop when
// the provider is rebuilt for another user or disposed.
#include "features/sync/sync.h"

#include "core/connexions.h"
#include "core/horloge.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "shared/impression/thermal_print_service.h"

#include <QDebug>

namespace Kovalu::Sync {

namespace {

using Platform::TypeConnexion;

void journal(const QString &entete, std::exception_ptr erreur)
{
    qDebug().noquote() << entete << Async::describe(erreur);
}

// Must be owned by a shared_ptr: armer() calls weak_from_this(), which gives an empty pointer
// otherwise, and the periodic timer would then do nothing.
struct Declencheurs : std::enable_shared_from_this<Declencheurs> {
    std::shared_ptr<SyncService> sync;
    std::shared_ptr<Async::Clock> horloge;
    std::optional<QList<TypeConnexion>> derniere;
    Async::Subscription rebours;
    Async::Subscription periode;

    // Going from wifi to none only records the list; going back to wifi differs from it and starts
    // the countdown. A repeat of the same list does nothing.
    void reseau(const QList<TypeConnexion> &connexions)
    {
        if (derniere == connexions)
            return;
        derniere = connexions;
        if (connexions.contains(TypeConnexion::aucune))
            return;
        rebours = horloge->singleShot(SyncService::kDelaiRetourReseau, [sync = sync] { sync->demanderPasse(); });
    }

    void armer()
    {
        // The closure is held by periode, itself a member, so a strong pointer here would be a
        // cycle that keeps the object alive.
        periode = horloge->singleShot(SyncService::kPeriodeEnvoi, [faible = weak_from_this()] {
            if (auto moi = faible.lock()) {
                // Rearmed before the push starts, so a slow or failed push can't stop the next
                // period.
                moi->armer();
                Async::launch(pousserSiEnAttente(moi->sync), [](std::exception_ptr) {});
            }
        });
    }

    // Static, with the service taken by value: the coroutine keeps the service alive without
    // needing the triggers.
    static QCoro::Task<void> pousserSiEnAttente(std::shared_ptr<SyncService> sync)
    {
        auto compte = sync->elementsEnAttente();
        const qint64 enAttente = co_await std::move(compte);
        if (enAttente > 0) {
            auto push = sync->pushPending();
            co_await std::move(push);
        }
    }

    void arreter()
    {
        rebours.cancel();
        periode.cancel();
    }
};

} // namespace

const State::FutureProvider<bool> syncInitProvider{
    [](State::Ref &ref) -> QCoro::Task<bool> {
        const auto session = ref.watch(Auth::authStateProvider);
        // Two levels: the state may have no value yet, or hold a value with no user. Either way
        // nothing is armed.
        if (!session.hasValue() || !session.valueOrNull()->has_value())
            co_return false;
        auto declencheurs = std::make_shared<Declencheurs>();
        declencheurs->sync = ref.read(syncServiceProvider);
        declencheurs->horloge = ref.read(Core::horlogeProvider);
        // Seeded with the present connections, so a first notice repeating them doesn't ask for a
        // pass on top of the full synchronisation below.
        declencheurs->derniere = ref.read(Core::connectivityProvider)->connexions();
        ref.listen(Core::connexionsProvider, [declencheurs](const State::AsyncValue<QList<TypeConnexion>> &connexions) {
            if (connexions.hasValue())
                declencheurs->reseau(*connexions.valueOrNull());
        });
        declencheurs->armer();
        ref.onDispose([declencheurs] { declencheurs->arreter(); });
        Async::launch(ref.read(Shared::Impression::thermalPrintServiceProvider)->reconnecterAuDemarrage(),
                      [](std::exception_ptr) {});

        auto sync = declencheurs->sync;
        try {
            auto complete = sync->syncComplete();
            co_await std::move(complete);
        } catch (const Async::Cancelled &) {
            // Cancellation must go on up; caught by the next handler, it would end as true.
            throw;
        } catch (...) {
            // Another failure is only logged and the provider still gives true, as the triggers
            // armed above will try again.
            journal(QStringLiteral("Sync initiale reportée :"), std::current_exception());
        }
        co_return true;
    },
    {.name = QStringLiteral("syncInit")}};

} // namespace Kovalu::Sync
