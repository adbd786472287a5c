/*
 * Provides the platform's secure store and the typed service built over it. The service watches
 * the backend provider, so overriding the backend alone also changes what the service uses.
 */
#include "core/storage/secure_storage_provider.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::SecureStorage>> secureStorageBackendProvider{
    [](State::Ref &) { return Platform::createSystemSecureStorage(); }, {.name = QStringLiteral("secureStorageBackend")}};

const State::Provider<std::shared_ptr<SecureStorageService>> secureStorageProvider{
    [](State::Ref &ref) { return std::make_shared<SecureStorageService>(ref.watch(secureStorageBackendProvider)); },
    {.name = QStringLiteral("secureStorage")}};

} // namespace Kovalu::Core
