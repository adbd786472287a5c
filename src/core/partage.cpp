/*
 * Declares the share provider with an empty pointer as its default, so readers must test it.
 */
#include "core/partage.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::Share>> shareProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::Share>(); }, {.name = QStringLiteral("share")}};

} // namespace Kovalu::Core
