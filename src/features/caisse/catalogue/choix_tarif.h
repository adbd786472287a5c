#pragma once

// The price tier chooser of the sale in progress, one button per tier the shop offers; hidden
// when it offers no choice. The full checkout and the quick sale both show it.
//   colonne->addWidget(new ChoixTarif(container, this));
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QWidget>

class QHBoxLayout;

namespace Kovalu::Caisse {

class ChoixTarif : public QWidget {
public:
    ChoixTarif(State::ProviderContainer &container, QWidget *parent);

private:
    void rafraichir();

    State::ProviderContainer &_container;
    QHBoxLayout *_rangee;
    Ui::Watcher _watch{this, _container, [this] { rafraichir(); }};
};

} // namespace Kovalu::Caisse
