#include "shared/navigation.h"

namespace Kovalu::Shared {

const State::Provider<Navigation> navigationProvider{[](State::Ref &) { return Navigation{}; },
                                                     {.name = QStringLiteral("navigation")}};

} // namespace Kovalu::Shared
