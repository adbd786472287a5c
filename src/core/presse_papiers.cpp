/*
 * Declares the clipboard provider with an empty pointer as its default, so readers must test it.
 */
#include "core/presse_papiers.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::Clipboard>> clipboardProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::Clipboard>(); }, {.name = QStringLiteral("clipboard")}};

} // namespace Kovalu::Core
