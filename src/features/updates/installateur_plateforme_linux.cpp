#include "features/updates/updates.h"

namespace Kovalu::Updates {

// Only a Windows installer is published; here the update is taken from the download page.
std::shared_ptr<InstallateurMiseAJour> installateurDeLaPlateforme()
{
    return nullptr;
}

} // namespace Kovalu::Updates
