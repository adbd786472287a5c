#pragma once

// The side menu's button at the start of a page's bar: shown on a narrow window only, where no
// menu bar holds the menu; it opens the menu through the navigation hook. It follows the width of
// the window it stands in, also after its screen has moved to another window.
//   barre->addWidget(new Shared::MenuButton(container, barre));
#include <QPointer>
#include <QToolButton>

#include <vector>

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Shared {

class MenuButton : public QToolButton {
    Q_OBJECT
public:
    MenuButton(State::ProviderContainer &container, QWidget *parent);

protected:
    bool event(QEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    // Watches every widget above it: a move of any of them may change the window.
    void suivreAncetres();
    void disposer();

    std::vector<QPointer<QWidget>> _ancetres;
};

} // namespace Kovalu::Shared
