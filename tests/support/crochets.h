#pragma once

// A container's overrides followed by the hooks the application fills at start-up (the expired
// session's sign-out through the shared client, training ended first), for tests that go
// through them as the running application does.
//   State::ProviderContainer container{Testing::avecCrochets({storeOverride})};
#include "app/crochets_application.h"

namespace Kovalu::Testing {

inline std::vector<State::Override> avecCrochets(std::vector<State::Override> overrides)
{
    for (auto &crochet : App::crochetsApplication())
        overrides.push_back(std::move(crochet));
    return overrides;
}

} // namespace Kovalu::Testing
