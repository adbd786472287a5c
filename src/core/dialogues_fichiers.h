#pragma once

// The system's file dialogs in the provider container: Qt's unless the start-up puts the host's in
// place (or a test a scripted one).
//   const auto chemin = container.read(fileDialogsProvider)->openFile(this, titre, {});
//   ProviderContainer container({fileDialogsProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/file_dialogs.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::FileDialogs>> fileDialogsProvider;

} // namespace Kovalu::Core
