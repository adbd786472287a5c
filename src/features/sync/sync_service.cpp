/*
 * Ties the initial synchronisation to the session: syncInitProvider watches the authentication
 * state, yields false while nobody is signed in, and otherwise awaits pushPending before yielding
 * true.
 */
#include "features/sync/sync_service.h"

#include "features/auth/auth_state.h"

#include <QDebug>

namespace Kovalu::Sync {

QCoro::Task<void> SyncService::pushPending()
{
    co_return;
}

const State::FutureProvider<bool> syncInitProvider{
    [](State::Ref &ref) -> QCoro::Task<bool> {
        const auto auth = ref.watch(Auth::authStateProvider);
        const bool connecte = auth.hasValue() && auth.valueOrNull()->has_value();
        if (!connecte)
            co_return false;
        auto sync = ref.read(syncServiceProvider);
        // A std::exception is logged and goes no further, so the provider still yields true.
        try {
            co_await sync->pushPending();
        } catch (const std::exception &error) {
            qDebug().noquote() << "Sync initiale reportée : " << error.what();
        }
        co_return true;
    },
    {.name = QStringLiteral("syncInit")}};

} // namespace Kovalu::Sync
