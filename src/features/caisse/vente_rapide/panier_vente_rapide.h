#pragma once

// The quick sale's basket on narrow windows: the bar at the bottom of the screen, shown while the
// basket holds lines, and the sheet it opens.
//   auto *barre = new BarrePanier(container, {.voirPanier = …, .vider = …, .encaisser = …}, this);
//   co_await ouvrirFeuillePanier(container, this, payer, vider);   // ends when the sheet closes
#include <QCoroTask>
#include <QWidget>

#include <functional>

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Caisse {

class BarrePanier : public QWidget {
public:
    struct Actions {
        std::function<void()> voirPanier{};
        std::function<void()> vider{};
        std::function<void()> encaisser{};
    };
    BarrePanier(State::ProviderContainer &container, Actions actions, QWidget *parent = nullptr);
};

QCoro::Task<void> ouvrirFeuillePanier(State::ProviderContainer &container, QWidget *contexte,
                                      std::function<void()> payer, std::function<void()> vider);

} // namespace Kovalu::Caisse
