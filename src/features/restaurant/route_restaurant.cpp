/*
 * Decides by role first and by trade second whether a navigation may go on: an empty result lets
 * it through, a path says where to go instead.
 */
#include "features/restaurant/restaurant.h"

#include <initializer_list>

namespace Kovalu::Restaurant {
namespace {

// A plain text prefix test, so "/salle/12" matches "/salle".
bool commencePar(const QString &location, std::initializer_list<const char *> prefixes)
{
    for (const auto *prefixe : prefixes)
        if (location.startsWith(QLatin1String(prefixe)))
            return true;
    return false;
}

} // namespace

std::optional<QString> routeRestaurant(const QString &location, const Models::Activite::ActiviteBoutique &activite,
                                       bool tableau, const Models::SessionUser &utilisateur)
{
    using Models::Activite::Fonction;
    using Models::Activite::Metier;
    if (utilisateur.estCuisine()) {
        if (commencePar(location, {"/cuisine", "/settings"}))
            return std::nullopt;
        // The fallback itself starts with an allowed prefix, so asking again with "/cuisine" gives
        // nothing and the redirect can't loop.
        return QStringLiteral("/cuisine");
    }
    if (utilisateur.estServeur()) {
        if (commencePar(location, {"/salle", "/commandes-salle", "/cuisine", "/settings"}))
            return std::nullopt;
        return QStringLiteral("/salle");
    }
    if (activite.metier() == Metier::restaurant) {
        // Exact match: only "/dashboard" itself leads to the till, and with `tableau` true it
        // stays open.
        if (location == QLatin1String("/dashboard") && !tableau)
            return QStringLiteral("/caisse");
        if (!activite.a(Fonction::tables) && commencePar(location, {"/salle", "/commandes-salle"}))
            return QStringLiteral("/caisse");
        return std::nullopt;
    }
    if (commencePar(location, {"/salle", "/commandes-salle", "/cuisine"}))
        return QStringLiteral("/dashboard");
    return std::nullopt;
}

} // namespace Kovalu::Restaurant
