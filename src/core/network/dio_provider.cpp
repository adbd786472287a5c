#include "core/network/dio_provider.h"

#include "core/formation/mode_formation.h"
#include "core/network/api_client.h"
#include "core/storage/secure_storage_provider.h"
#include "features/auth/auth_state.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider{
    [](State::Ref &ref) {
        auto &container = ref.container();
        return ApiClient::create(
            ref.watch(secureStorageProvider), [&container] { return container.read(modeFormationProvider); },
            [&container]() -> QCoro::Task<void> {
                co_await container.read(Auth::authStateProvider.notifier()).onSessionExpired();
            });
    },
    {.name = QStringLiteral("dio")}};

} // namespace Kovalu::Core
