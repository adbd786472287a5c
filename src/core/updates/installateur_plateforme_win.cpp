/*
 * Hands each caller its own new `InstallateurMiseAJour`, under shared ownership.
 */
#include "core/updates/installateur_mise_a_jour.h"

namespace Kovalu::Core {

std::shared_ptr<InstallateurMiseAJour> installateurDeLaPlateforme()
{
    return std::make_shared<InstallateurMiseAJour>();
}

} // namespace Kovalu::Core
