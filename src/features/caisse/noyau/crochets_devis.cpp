/*
 * Supplies quote hooks that are empty by default; calling an empty std::function throws
 * std::bad_function_call.
 */
#include "features/caisse/noyau/crochets_devis.h"

namespace Kovalu::Caisse {

const State::Provider<CrochetsDevis> crochetsDevisProvider{[](State::Ref &) { return CrochetsDevis{}; },
                                                           {.name = QStringLiteral("crochetsDevis")}};

} // namespace Kovalu::Caisse
