#pragma once

// What other features and the application use of the dashboards: the home page and the shop
// performance page of the route table; and the consolidated dashboard's copy of its last figures
// in the documents folder ("dashboard_consolide_…"), shown offline, which signing out forgets.
//   Route{.path = "/dashboard", .builder = … ecranAccueil(container, navigation) …, .keepAlive = true}
//   Dashboard::effacerCacheTableauDeBord();
#include "framework/router/route.h"
#include "shared/applications/application_kovi.h"

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Dashboard {

// The home page ("DashboardScreen"); `navigation` is how its application tiles open their tools.
QWidget *ecranAccueil(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation);
// "/dashboard/boutique/:id", the extra an optional map with the shop's name under "nom".
QWidget *ecranPerformanceBoutique(State::ProviderContainer &container, const Router::RouteState &etat);

// Deletes every "dashboard_consolide_*" file of the documents folder; a file that cannot be
// deleted stays, silently.
void effacerCacheTableauDeBord();

} // namespace Kovalu::Dashboard
