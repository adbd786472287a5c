#pragma once

// The system clipboard in the provider container: none unless the start-up puts the host's in
// place (or a test a fake); without one, copying fails with a message.
//   if (auto presse = container.read(clipboardProvider)) presse->setText(code);
//   ProviderContainer container({clipboardProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/clipboard.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::Clipboard>> clipboardProvider;

} // namespace Kovalu::Core
