#pragma once

// The last stop of a failure that nothing caught: a fire-and-forget task (`Async::launch`) whose
// exception escaped. It is logged and the user sees "Erreur inattendue" in a toast over `racine`'s
// window (or the active window once `racine` is gone), instead of the failure vanishing.
//   auto *root = new KovaluApp(...);
//   installerErreurInattendue(root);   // at start-up, once
// Returns the handler it replaced, so that a test can put it back.
#include "framework/async/task.h"

class QWidget;

namespace Kovalu::App {

inline constexpr auto kErreurInattendue = "Erreur inattendue";

Async::ErrorHandler installerErreurInattendue(QWidget *racine);

} // namespace Kovalu::App
