#include "core/network/dio_provider.h"

#include "core/formation/mode_formation.h"
#include "core/network/api_client.h"
#include "core/storage/secure_storage_provider.h"

namespace Kovalu::Core {

const State::Provider<GestionSessionExpiree> sessionExpireeProvider{
    [](State::Ref &) -> GestionSessionExpiree { return [](State::ProviderContainer &) -> QCoro::Task<void> { co_return; }; },
    {.name = QStringLiteral("sessionExpiree")}};

const State::Provider<ApiTimeouts> apiTimeoutsProvider{[](State::Ref &) { return ApiTimeouts{}; },
                                                     {.name = QStringLiteral("apiTimeouts")}};

const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider{
    [](State::Ref &ref) {
        // The client may outlive the container (a synchronisation pass holds it to its end): once
        // the container is gone, nothing is sent (refused as in training) and no expiry is handled.
        auto &container = ref.container();
        const Async::StopToken fin = container.fin();
        return ApiClient::create(
            ref.watch(secureStorageProvider),
            [&container, fin] { return fin.stopRequested() || container.read(modeFormationProvider); },
            [&container, fin]() -> QCoro::Task<void> {
                if (fin.stopRequested())
                    co_return;
                const auto gestion = container.read(sessionExpireeProvider);
                co_await gestion(container);
            },
            {}, ref.watch(apiTimeoutsProvider));
    },
    {.name = QStringLiteral("dio")}};

} // namespace Kovalu::Core
