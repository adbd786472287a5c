#pragma once

// The hooks that lower layers leave open, filled with what only the application knows: the
// server client's expired-session step runs the sign-in feature's sign-out, and that sign-out
// first ends training mode; a sign-out pushes what waits, deletes the cached dashboards and
// forgets the restaurant's record of sent changes. Overrides given before these in a container's list win over them.
//   auto overrides = testOverrides;
//   std::ranges::move(crochetsApplication(), std::back_inserter(overrides));
#include "framework/state/state.h"

#include <vector>

namespace Kovalu::App {

std::vector<State::Override> crochetsApplication();

} // namespace Kovalu::App
