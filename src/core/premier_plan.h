#pragma once

// The application's foreground and background in the provider container: the platform's lifecycle
// (Qt's application state unless the start-up or a test puts another in its place).
//   auto cycle = container.read(appLifecycleProvider);
//   ProviderContainer container({appLifecycleProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/app_lifecycle.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::AppLifecycle>> appLifecycleProvider;

} // namespace Kovalu::Core
