/*
 * Supplies the Windows installer with its default argument, hence the platform's temporary folder.
 */
#include "features/updates/updates.h"

namespace Kovalu::Updates {

std::shared_ptr<InstallateurMiseAJour> installateurDeLaPlateforme()
{
    return std::make_shared<InstallateurMiseAJour>();
}

} // namespace Kovalu::Updates
