#pragma once

// What the application uses of the shops of the account: the shops screen (the list with the
// current one marked, the switch to another shop and the shop form), and the way its pages move
// through the application, which the application fills at start-up.
//   fabriques.boutiques = [c] { return ecranBoutiques(*c); };
#include "framework/state/state.h"

#include <QString>

#include <functional>

class QWidget;

namespace Kovalu::Boutiques {

// How the shop screens move through the application: the deletion page pushed over the shell,
// and, taken before anything is awaited, the way to close every page opened over the shell and
// go to a route. The application fills it; nothing happens by default.
struct NavigationBoutiques {
    std::function<void(QWidget *contexte, QWidget *page)> ouvrirPage{};
    std::function<std::function<void(const QString &route)>(QWidget *contexte)> allerA{};
};
extern const State::Provider<NavigationBoutiques> navigationBoutiquesProvider;

// The shops screen; every save goes to the server, the list follows the account's shops and the
// current shop.
QWidget *ecranBoutiques(State::ProviderContainer &container);

} // namespace Kovalu::Boutiques
