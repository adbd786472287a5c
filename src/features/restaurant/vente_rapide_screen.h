#pragma once

// The counter sale of trades that sell over the counter (restaurants, and shops until they ask
// for the full till): `caisseCompleteProvider` chooses the full checkout for a shop. The quick
// sale itself comes with its feature; until then `VenteRapideScreen` is a titled stand-in that
// leads to the full checkout.
//   container.read(caisseCompleteProvider.notifier()).set(true);
#include <QWidget>

#include "framework/state/state.h"

namespace Kovalu::Restaurant {

inline const State::StateProvider<bool> caisseCompleteProvider{[](State::Ref &) { return false; },
                                                              {.name = QStringLiteral("caisseComplete")}};

class VenteRapideScreen : public QWidget {
    Q_OBJECT
public:
    explicit VenteRapideScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
};

} // namespace Kovalu::Restaurant
