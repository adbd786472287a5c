/*
 * Starts the sale at the normal tier, held as plain settable state.
 */
#include "features/caisse/noyau/tarif.h"

namespace Kovalu::Caisse {

const State::StateProvider<Catalogue::Tarif> tarifProvider{
    [](State::Ref &) { return Catalogue::Tarif(Catalogue::Tarif::normal); }, {.name = QStringLiteral("tarif")}};

} // namespace Kovalu::Caisse
