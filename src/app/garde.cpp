/*
 * Decides where a navigation must go, with no state of its own; an empty result lets it through.
 */
#include "app/garde.h"

#include "features/restaurant/restaurant.h"

#include <array>

namespace Kovalu::App {

bool estRoutePublique(const QString &location)
{
    static constexpr std::array kPubliques{"/bienvenue", "/login",       "/login-pin",          "/register",
                                           "/register/email", "/code-oublie", "/mot-de-passe-oublie"};
    // Whole paths are compared, not prefixes, which is why "/register/email" has its own entry
    // beside "/register".
    for (const auto *publique : kPubliques)
        if (location == QLatin1String(publique))
            return true;
    return false;
}

std::optional<QString> redirectionGarde(const EtatGarde &etat, const QString &location, bool tableau)
{
    const bool publique = estRoutePublique(location);
    if (etat.utilisateur) {
        // A signed-in user is sent from "/login" to "/dashboard". The restaurant rules come next
        // and win over the general check of the activity's routes.
        if (publique)
            return QString::fromLatin1(Chemins::kAccueil);
        if (auto restaurant = Restaurant::routeRestaurant(location, etat.activite, tableau, *etat.utilisateur))
            return restaurant;
        if (!etat.activite.routePermise(location))
            return QString::fromLatin1(Chemins::kAccueil);
        return std::nullopt;
    }
    if (publique)
        return std::nullopt;
    // An empty `sessionExpiree` equals none of these strings, so a user whose session did not
    // expire reaches the welcome page.
    if (etat.sessionExpiree == QLatin1String("pin"))
        return QString::fromLatin1(Chemins::kConnexionPin);
    if (etat.sessionExpiree == QLatin1String("email") || etat.sessionExpiree == QLatin1String("google"))
        return QString::fromLatin1(Chemins::kConnexion);
    return QString::fromLatin1(Chemins::kBienvenue);
}

} // namespace Kovalu::App
