#pragma once

// How a feature's screen moves through the application without knowing its shell: a page pushed
// over the shell, a route gone to, the side menu opened, back from a pushed page. The application
// fills it; by default nothing is set and each feature falls back on its own window.
//   if (const auto &ouvrir = container.read(Shared::navigationProvider).ouvrirPage) ouvrir(this, page);
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace Kovalu::Shared {

struct Navigation {
    std::function<void(QWidget *contexte, QWidget *page)> ouvrirPage{};
    std::function<void(QWidget *contexte, const QString &route)> allerA{};
    std::function<void(QWidget *contexte)> ouvrirMenu{};
    // Whether the page holding `contexte` was pushed over another, and closing it (unless it
    // refuses to be left).
    std::function<bool(QWidget *contexte)> peutRevenir{};
    std::function<void(QWidget *contexte)> revenir{};
};
extern const State::Provider<Navigation> navigationProvider;

// Pushes the page over the shell through the hook, or shows it as its own window the size of the
// context's when the hook is not filled; ends when the page is destroyed.
//   co_await ouvrirEtAttendre(container, this, new FicheTierScreen(container, tier));
QCoro::Task<void> ouvrirEtAttendre(State::ProviderContainer &container, QWidget *contexte, QWidget *page);

} // namespace Kovalu::Shared
