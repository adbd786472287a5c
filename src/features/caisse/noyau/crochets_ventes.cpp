/*
 * Supplies the sales hooks, empty by default, so a caller must expect std::bad_function_call from
 * an unfilled one.
 */
#include "features/caisse/noyau/crochets_ventes.h"

namespace Kovalu::Caisse {

const State::Provider<CrochetsVentes> crochetsVentesProvider{[](State::Ref &) { return CrochetsVentes{}; },
                                                             {.name = QStringLiteral("crochetsVentes")}};

} // namespace Kovalu::Caisse
