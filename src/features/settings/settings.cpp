#include "features/settings/settings.h"

namespace Kovalu::Settings {

const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider{
    [](State::Ref &) { return std::optional<Models::Activite::ActiviteBoutique>(); }, {.name = QStringLiteral("activiteChargee")}};

const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider{
    [](State::Ref &ref) {
        return ref.watch(activiteChargeeProvider).value_or(Models::Activite::ActiviteBoutique::inconnue());
    },
    {.name = QStringLiteral("activiteActive")}};

} // namespace Kovalu::Settings
