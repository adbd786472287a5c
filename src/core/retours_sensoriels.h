#pragma once

// The platform's sounds and haptics in the provider container: silent unless the start-up puts
// the host's in place (or a test a fake).
//   container.read(audioPlayerProvider)->alerte();
//   ProviderContainer container({audioPlayerProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/audio_player.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::AudioPlayer>> audioPlayerProvider;

} // namespace Kovalu::Core
