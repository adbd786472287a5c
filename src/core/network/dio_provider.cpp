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

std::shared_ptr<Http::HttpClient> clientServeur(State::Ref &ref, QString adresse)
{
    // The client may outlive the container (a request in flight at shutdown): its hooks then
    // refuse to go on rather than read a container that is gone.
    auto &container = ref.container();
    const Async::StopToken fin = container.stopToken();
    return ApiClient::create(
        ref.watch(secureStorageProvider),
        [&container, fin] {
            fin.throwIfStopped();
            return container.read(modeFormationProvider);
        },
        [&container, fin]() -> QCoro::Task<void> {
            fin.throwIfStopped();
            const auto gestion = container.read(sessionExpireeProvider);
            co_await gestion(container);
        },
        std::move(adresse), ref.watch(apiTimeoutsProvider));
}

const State::Provider<std::shared_ptr<Http::HttpClient>> dioProvider{
    [](State::Ref &ref) { return clientServeur(ref, {}); }, {.name = QStringLiteral("dio")}};

} // namespace Kovalu::Core
