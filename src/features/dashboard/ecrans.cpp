#include "features/dashboard/dashboard.h"

#include "features/dashboard/ecran_accueil.h"

namespace Kovalu::Dashboard {

QWidget *ecranAccueil(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation)
{
    return new DashboardScreen(container, std::move(navigation));
}

} // namespace Kovalu::Dashboard
