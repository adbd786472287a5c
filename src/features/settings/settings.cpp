/*
 * Creates the settings screens behind plain functions, so callers handle a QWidget without
 * including the screen classes; no parent is passed, so whoever receives a widget must take
 * ownership of it.
 */
#include "features/settings/settings.h"

#include "features/settings/activite/catalogue_metier_screen.h"
#include "features/settings/activite/ecrans_activite.h"
#include "features/settings/reglages/settings_screen.h"

namespace Kovalu::Settings {

QWidget *ecranReglages(State::ProviderContainer &container, const Router::RouteState &)
{
    return new SettingsScreen(container);
}

QWidget *ecranQuestionMetier(State::ProviderContainer &container)
{
    return new QuestionMetierScreen(container);
}

QWidget *ecranMonActivite(State::ProviderContainer &container)
{
    return new MonActiviteScreen(container);
}

QCoro::Task<void> ouvrirCatalogueMetier(QWidget *contexte, State::ProviderContainer &container)
{
    // Hands on the screen's own task; nothing is awaited here.
    return CatalogueMetierScreen::ouvrir(contexte, container);
}

} // namespace Kovalu::Settings
