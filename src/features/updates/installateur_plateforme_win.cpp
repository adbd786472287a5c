#include "features/updates/installateur_mise_a_jour.h"

namespace Kovalu::Updates {

std::shared_ptr<InstallateurMiseAJour> installateurDeLaPlateforme()
{
    return std::make_shared<InstallateurMiseAJour>();
}

} // namespace Kovalu::Updates
