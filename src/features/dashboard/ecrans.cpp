/*
 * Creates the dashboard's two screens for the router, each returned without a parent for the
 * caller to place.
 */
#include "features/dashboard/dashboard.h"

#include "features/dashboard/ecran_accueil.h"
#include "features/dashboard/performance_boutique.h"

#include <QVariantMap>

namespace Kovalu::Dashboard {

QWidget *ecranAccueil(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation)
{
    return new DashboardScreen(container, std::move(navigation));
}

QWidget *ecranPerformanceBoutique(State::ProviderContainer &container, const Router::RouteState &etat)
{
    std::optional<QString> nom;
    // The name is optional: it is taken only if the route carries a map whose "nom" is a string.
    if (const auto *extra = etat.extraAs<QVariantMap>(); extra && extra->value(QStringLiteral("nom")).typeId() == QMetaType::QString)
        nom = extra->value(QStringLiteral("nom")).toString();
    return new BoutiquePerformanceScreen(container, etat.param(QStringLiteral("id")), nom);
}

} // namespace Kovalu::Dashboard
