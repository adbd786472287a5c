#pragma once

// What other features use of the dashboards: the consolidated dashboard keeps a copy of its last
// figures in the documents folder ("dashboard_consolide_…"), shown offline; signing out forgets it.
//   Dashboard::effacerCacheTableauDeBord();
namespace Kovalu::Dashboard {

// Deletes every "dashboard_consolide_*" file of the documents folder; a file that cannot be
// deleted stays, silently.
void effacerCacheTableauDeBord();

} // namespace Kovalu::Dashboard
