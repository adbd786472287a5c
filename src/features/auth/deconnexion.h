#pragma once

// Signing out on purpose. `seDeconnecter` ends the session so that the router shows the welcome
// screen (not the sign-in screen of an expiry); the lock screen and the tenth wrong code use it.
// `deconnecterAvecConfirmation` is the menus' sign-out: it asks first, then shows a dialog that
// cannot be closed while the last sales are sent. One runs at a time in the whole application: a
// second call while one is asking or running returns at once.
//   co_await deconnecterAvecConfirmation(this, container);
#include "features/auth/auth.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QWidget>

namespace Kovalu::Auth {

QCoro::Task<void> seDeconnecter(State::ProviderContainer &container);

} // namespace Kovalu::Auth
