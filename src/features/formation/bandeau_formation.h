#pragma once

// The training-mode banner above every page: shown while training mode is on, it says that
// nothing counts and offers to end training after a confirmation.
//   auto *page = new BandeauFormation(container, inner);   // takes ownership of `inner`
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QWidget>

#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class ChargementDiscret;
}

namespace Kovalu::Formation {

class BandeauFormation : public QWidget {
    Q_OBJECT
public:
    static constexpr auto kTexte = "Formation : ventes pour de faux, rien n’est compté";
    static constexpr auto kQuestion = "Tout effacer et revenir aux vraies ventes ?";

    BandeauFormation(State::ProviderContainer &container, QWidget *child, QWidget *parent = nullptr);

    QWidget *bandeau() const { return _bandeau; }

private:
    void refresh();
    void terminer();

    State::ProviderContainer &_container;
    QWidget *_bandeau;
    QLabel *_texte;
    QPushButton *_terminer;
    QPushButton *_non;
    QPushButton *_oui;
    Shared::ChargementDiscret *_attente;
    bool _confirmation = false;
    bool _occupe = false;
    Ui::Watcher _watch{this, _container, [this] { refresh(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Formation
