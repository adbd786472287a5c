#pragma once

// The counter sale of trades that sell over the counter (restaurants, and shops until they ask
// for the full till). The quick sale itself comes with its feature; until then `VenteRapideScreen`
// is a titled stand-in that leads to the full checkout.
#include <QWidget>

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Caisse {

class VenteRapideScreen : public QWidget {
    Q_OBJECT
public:
    explicit VenteRapideScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
};

QWidget *ecranVenteRapide(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Caisse
