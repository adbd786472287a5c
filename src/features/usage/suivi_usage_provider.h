#pragma once

// The container's one `SuiviUsage`: it posts through the application's server client while a
// user is signed in, with the current shop when one is known. The root application reports each
// change of route to it.
//   container.read(suiviUsageProvider)->ecran(router.current().location);
#include "features/usage/suivi_usage.h"
#include "features/usage/usage.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Usage {

extern const State::Provider<std::shared_ptr<SuiviUsage>> suiviUsageProvider;

} // namespace Kovalu::Usage
