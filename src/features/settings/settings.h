#pragma once

// "Réglages", the hub of every setting, and the screens of the shop's activity it shows. It sits
// above every feature it opens (the shops, the team, the loyalty settings, the import, the
// restaurant's floor plan and menu options) and opens them directly; the shop's profile itself is
// the feature `activite`, which everything else reads.
//   Route{.path = "/settings", .builder = … ecranReglages(container, etat) …}
//   container.read(Activite::catalogueMetierProvider)    // filled at start-up with ouvrirCatalogueMetier
#include "framework/router/route.h"

#include <QCoroTask>

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Settings {

// "Réglages" (route "/settings").
QWidget *ecranReglages(State::ProviderContainer &container, const Router::RouteState &etat);

// The trade question, which the shell shows the owner in place of the application while the
// shop's profile is established without a trade; it cannot be left with the back key.
QWidget *ecranQuestionMetier(State::ProviderContainer &container);
// "Mon activité": the shop's trade and features, changed by the owner only.
QWidget *ecranMonActivite(State::ProviderContainer &container);

// The starter catalogues as a page over the window of `contexte`; completes when the page is
// closed, the products it created stored by then (what `Activite::catalogueMetierProvider` opens).
QCoro::Task<void> ouvrirCatalogueMetier(QWidget *contexte, State::ProviderContainer &container);

} // namespace Kovalu::Settings
