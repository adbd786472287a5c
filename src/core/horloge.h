#pragma once

// The application's clock: wall time, monotonic time and timers (Async::Clock). Everything that
// reads the time or waits takes it from here, so tests drive time with a Testing::FakeClock.
//   auto horloge = ref.read(horlogeProvider);
//   _minuteur = horloge->singleShot(std::chrono::seconds(120), [this] { tick(); });
// Tests: horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(fake, [](auto *) {}))
#include "framework/async/clock.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Core {

// The machine's clock unless a test puts another in its place.
extern const State::Provider<std::shared_ptr<Async::Clock>> horlogeProvider;

} // namespace Kovalu::Core
