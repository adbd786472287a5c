#pragma once

// The platform's share sheet in the provider container: none unless the start-up puts the host's
// in place (or a test a fake); without one, sharing a document fails with a message.
//   auto share = container.read(shareProvider);            // may be empty
//   ProviderContainer container({shareProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/share.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::Share>> shareProvider;

} // namespace Kovalu::Core
