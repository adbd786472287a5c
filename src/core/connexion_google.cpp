/*
 * Defaults to an empty pointer, so readers must test it before use.
 */
#include "core/connexion_google.h"

namespace Kovalu::Core {

const State::Provider<std::shared_ptr<Platform::GoogleSignIn>> googleSignInProvider{
    [](State::Ref &) { return std::shared_ptr<Platform::GoogleSignIn>(); }, {.name = QStringLiteral("googleSignIn")}};

} // namespace Kovalu::Core
