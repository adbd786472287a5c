#include "features/caisse/noyau/tarif.h"

namespace Kovalu::Caisse {

const State::StateProvider<Stock::Tarif> tarifProvider{
    [](State::Ref &) { return Stock::Tarif(Stock::Tarif::normal); }, {.name = QStringLiteral("tarif")}};

} // namespace Kovalu::Caisse
