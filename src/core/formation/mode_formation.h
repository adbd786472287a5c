#pragma once

// Whether training mode is on: the one truth value that the database provider and the server
// client follow. Its first value is the flag read at start-up (stored under "mode_formation").
//   if (ref.watch(modeFormationProvider)) ...
//   ref.read(modeFormationProvider.notifier()).set(true); // only FormationService does this
#include "framework/state/state.h"

#include <QCoroTask>

#include <memory>

namespace Kovalu::Platform {
class SecureStorage;
}

namespace Kovalu::Core {

// Overridden by the start-up with the stored flag.
extern const State::Provider<bool> formationAuDemarrageProvider;

extern const State::StateProvider<bool> modeFormationProvider;

// The stored training flag; any failure (no store, unreadable value) counts as off. Never throws.
QCoro::Task<bool> lireModeFormationAuDemarrage(std::shared_ptr<Platform::SecureStorage> storage);

} // namespace Kovalu::Core
