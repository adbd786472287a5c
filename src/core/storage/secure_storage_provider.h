#pragma once

// The secure store in the provider container: the platform's store (the system one unless the
// start-up or a test puts another in its place) and the one typed front over it.
//   auto store = ref.watch(secureStorageProvider);
//   ProviderContainer container({secureStorageBackendProvider.overrideWithValue(fake)});
#include "core/storage/secure_storage_service.h"
#include "framework/state/state.h"
#include "platform/secure_storage.h"

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::SecureStorage>> secureStorageBackendProvider;

extern const State::Provider<std::shared_ptr<SecureStorageService>> secureStorageProvider;

} // namespace Kovalu::Core
