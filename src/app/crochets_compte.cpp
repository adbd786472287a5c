/*
 * Defines a provider whose default holds three empty functions, for an override to replace.
 */
#include "app/crochets_compte.h"

namespace Kovalu::App {

const State::Provider<CrochetsCompte> crochetsCompteProvider{[](State::Ref &) { return CrochetsCompte{}; },
                                                             {.name = QStringLiteral("crochetsCompte")}};

} // namespace Kovalu::App
