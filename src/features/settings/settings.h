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
inline const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider{
    [](State::Ref &) { return std::optional<Models::Activite::ActiviteBoutique>(); }, {.name = QStringLiteral("activiteChargee")}};

inline const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider{
    [](State::Ref &ref) {
        return ref.watch(activiteChargeeProvider).value_or(Models::Activite::ActiviteBoutique::inconnue());
    },
    {.name = QStringLiteral("activiteActive")}};

} // namespace Kovalu::Settings
