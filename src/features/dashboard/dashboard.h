#pragma once

// What other features use of the dashboards: the consolidated dashboards are kept as JSON files
// in the documents folder ("dashboard_consolide_" + …), shown at once at the next start while
// the server is asked again; a sign-out deletes them.
//   Dashboard::effacerCacheTableauDeBord();
namespace Kovalu::Dashboard {

inline constexpr auto kPrefixeCache = "dashboard_consolide_";

// Deletes every cached dashboard file; never fails (a file that cannot go stays).
void effacerCacheTableauDeBord();

} // namespace Kovalu::Dashboard
