#pragma once

// The current shop's activity as every screen reads it: the tabs, the menus, the route guard and
// the announcements follow it. Until the profile is loaded (or when loading failed) it is a
// placeholder that is not known, has no trade and has every feature on.
//   const auto activite = ref.watch(activiteActiveProvider);
//   container.read(activiteChargeeProvider.notifier()).set(ActiviteBoutique::depuis(cles, metier));
#include "data/models/activite/activite_boutique.h"
#include "framework/state/state.h"

#include <optional>

namespace Kovalu::Settings {

// The profile read for the current shop, or nothing while it is not (yet) known.
extern const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider;

extern const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider;

} // namespace Kovalu::Settings
