#pragma once

// The application's one router: every page by its path, the shell that frames the signed-in
// pages, and the guard (garde.h) that keeps each user where they belong. The guard reads
// `etatGardeProvider` each time it runs and runs again whenever that changes, so the router
// itself is built once.
//   return std::shared_ptr<Router::Router>(creerRouteurApp(ref.container()));   // appRouterProvider's body
// Tests build their own, overriding `etatGardeProvider`.
#include "app/garde.h"
#include "framework/router/router.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::App {

// Who is signed in, how their last session ended, and their shop's activity.
extern const State::Provider<EtatGarde> etatGardeProvider;

// The frame around the signed-in pages; the shell of shell_screen.h unless a test gives another.
using ConstructeurCoque = std::function<QWidget *(Router::Router &, QStackedWidget *pages, State::ProviderContainer &)>;

std::unique_ptr<Router::Router> creerRouteurApp(State::ProviderContainer &container, ConstructeurCoque coque = {});

// The page transition of the application's navigators: the router's, and the pages opened over the shell.
void changerDePage(QStackedWidget *pages, QWidget *avant, QWidget *page, const Router::PageChange &passage);

// The application's router, built once per container with the shell of shell_screen.h.
//   auto router = container.read(appRouterProvider);
extern const State::Provider<std::shared_ptr<Router::Router>> appRouterProvider;

} // namespace Kovalu::App
