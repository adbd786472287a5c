#pragma once

// The account actions of the side menu and of the desktop account menu (lock the till, call
// customer service, sign out). They belong to the accounts feature, which puts its own in place
// of these by overriding the provider; until then each does nothing. `contexte` is the shell,
// for the dialogs they open once the menu has closed.
//   ProviderContainer container({crochetsCompteProvider.overrideWithValue(CrochetsCompte{...})});
#include "framework/state/state.h"

#include <QWidget>

#include <functional>

namespace Kovalu::App {

struct CrochetsCompte {
    std::function<void(QWidget *contexte)> verrouiller;
    std::function<void(QWidget *contexte)> aide;
    std::function<void(QWidget *contexte)> deconnecter;
};

extern const State::Provider<CrochetsCompte> crochetsCompteProvider;

} // namespace Kovalu::App
