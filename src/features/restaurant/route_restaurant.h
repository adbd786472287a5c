#pragma once

// Where restaurant staff may go, and which restaurant pages other shops may not open. The route
// guard asks it first for every signed-in navigation.
//   if (auto ailleurs = routeRestaurant("/stock", activite, false, utilisateur)) router.go(*ailleurs);
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"

#include <QString>

#include <optional>

namespace Kovalu::Restaurant {

// `tableau`: the address asks for the dashboard itself ("?tableau=…"), not the restaurant's till.
std::optional<QString> routeRestaurant(const QString &location, const Models::Activite::ActiviteBoutique &activite,
                                       bool tableau, const Models::SessionUser &utilisateur);

} // namespace Kovalu::Restaurant
