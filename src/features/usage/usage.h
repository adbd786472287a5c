#pragma once

// What the application uses of the usage tracking: every change of route, redirects included, is
// one screen visit, posted while a user is signed in (a repeat of the same screen counts once).
//   Usage::noterEcran(container, router.current().location);
#include <QString>

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Usage {

void noterEcran(State::ProviderContainer &container, const QString &chemin);

} // namespace Kovalu::Usage
