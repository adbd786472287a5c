/*
 * Defaults to Qt's dialogs, typed as the interface so that an override can replace them.
 */
#include "core/dialogues_fichiers.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::FileDialogs>> fileDialogsProvider{
    [](State::Ref &) -> std::shared_ptr<Platform::FileDialogs> { return std::make_shared<Platform::QtFileDialogs>(); },
    {.name = QStringLiteral("fileDialogs")}};

} // namespace Kovalu::Core
