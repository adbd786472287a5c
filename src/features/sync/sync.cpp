#include "features/sync/sync.h"

#include "features/auth/auth.h"
#include "framework/async/task.h"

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
        try {
            co_await sync->pushPending();
        } catch (...) {
            qDebug().noquote().nospace() << "Sync initiale reportée : " << Async::describe(std::current_exception());
        }
        co_return true;
    },
    {.name = QStringLiteral("syncInit")}};

} // namespace Kovalu::Sync
