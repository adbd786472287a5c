#pragma once

// The platform's Google sign-in in the provider container: none unless the start-up puts the
// host's in place (or a test a fake), since no desktop implementation is built; sign-in then ends
// in "Connexion Google impossible.".
//   auto google = container.read(googleSignInProvider);   // may be empty
//   ProviderContainer container({googleSignInProvider.overrideWithValue(fake)});
#include "framework/state/state.h"
#include "platform/google_sign_in.h"

#include <memory>

namespace Kovalu::Core {

extern const State::Provider<std::shared_ptr<Platform::GoogleSignIn>> googleSignInProvider;

} // namespace Kovalu::Core
