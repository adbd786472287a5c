#pragma once

// The machine's network connections in the provider container: the platform's connectivity (the
// system's unless the start-up or a test puts another in its place) and the stream of its lists,
// the current list first, then every change.
//   const auto liste = ref.watch(connexionsProvider); // AsyncValue<QList<TypeConnexion>>
//   ProviderContainer container({connectivityProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/connectivity.h"

#include <QList>

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::Connectivity>> connectivityProvider;

extern const State::StreamProvider<QList<Platform::TypeConnexion>> connexionsProvider;

} // namespace Kovalu::Core
