/*
 * Gives the discount, the customer and the quote their starting values: 0 percent, none and none.
 * reinitialiserCaisse returns to them by invalidating these providers, which makes their builders
 * run again.
 */
#include "features/caisse/noyau/etat_vente.h"

namespace Kovalu::Caisse {

const State::StateProvider<double> remiseGlobaleProvider{[](State::Ref &) { return 0.0; },
                                                        {.name = QStringLiteral("remiseGlobale")}};

const State::StateProvider<std::optional<Local::LocalTier>> clientSelectionneProvider{
    [](State::Ref &) { return std::optional<Local::LocalTier>(); }, {.name = QStringLiteral("clientSelectionne")}};

const State::StateProvider<std::optional<DevisEnCaisse>> devisEnCaisseProvider{
    [](State::Ref &) { return std::optional<DevisEnCaisse>(); }, {.name = QStringLiteral("devisEnCaisse")}};

} // namespace Kovalu::Caisse
