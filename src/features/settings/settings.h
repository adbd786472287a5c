#pragma once

// The current shop's activity as every screen reads it: the tabs, the menus, the route guard and
// the announcements follow it. Until the profile is loaded (or when loading failed) it is a
// placeholder that is not known, has no trade and has every feature on. The shop's profile is
// loaded, refreshed and changed by the activity notifier, which the application root keeps alive
// through `activiteSuitLaBoutiqueProvider`; a test sets a profile by hand.
//   const auto activite = ref.watch(activiteActiveProvider);
//   container.read(activiteChargeeProvider.notifier()).set(ActiviteBoutique::depuis(cles, metier));
#include "data/models/activite/activite_boutique.h"
#include "data/remote/users_api.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Kovalu::Settings {

// The profile read for the current shop, or nothing while it is not (yet) known.
extern const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider;

extern const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider;

// Alive while listened to (the application root listens for its whole life): loads the current
// shop's profile, follows every change of shop and every change of the profile, and sets
// `activiteChargeeProvider` to it (nothing while the profile has no value yet).
extern const State::Provider<bool> activiteSuitLaBoutiqueProvider;

// The trade question, which the shell shows the owner in place of the application while the
// shop's profile is established without a trade; it cannot be left with the back key.
QWidget *ecranQuestionMetier(State::ProviderContainer &container);
// "Mon activité": the shop's trade and features, changed by the owner only.
QWidget *ecranMonActivite(State::ProviderContainer &container);

// Opens the starter catalogues as a page over the window of `contexte`; completes when the page is
// closed, the products it created stored by then. A provider, so that a test puts its own page in:
//   co_await container.read(catalogueMetierProvider)(this, container);
using OuvreurCatalogueMetier = std::function<QCoro::Task<void>(QWidget *contexte, State::ProviderContainer &container)>;
extern const State::Provider<OuvreurCatalogueMetier> catalogueMetierProvider;

// How the starter catalogues create one product (name, sale price, no stock): the catalogue
// feature, which sits above this one, does it; the application fills this at start
// (`Catalogue::creerProduitDeCatalogue`). Empty by default: a call then fails as any failure does.
using CreationProduit = std::function<QCoro::Task<void>(State::ProviderContainer &, QString nom, double prixVente)>;
extern const State::Provider<CreationProduit> creationProduitProvider;

// "Couleurs des documents": the colours of the shop's PDF documents, with a live invoice preview.
QWidget *ecranCouleursDocuments(State::ProviderContainer &container, QWidget *parent = nullptr);

// "Mon premier jour", the owner's checklist card of a new shop's first day, for the home page; it
// takes no room once its four steps are done, once dismissed, and without a current shop.
QWidget *cartePremierJour(State::ProviderContainer &container, QWidget *parent = nullptr);

// "Réglages", the hub of every setting (route "/settings").
QWidget *ecranReglages(State::ProviderContainer &container, const Router::RouteState &etat);

// What the settings open of the features that themselves read the shop's activity (the shops,
// the team, the loyalty settings, the import, the restaurant's floor plan and menu options), and
// the signed-in user's profile as the rest of the application reads it. The application fills it;
// without it the screens are titled stand-ins and the profile is read by the settings themselves.
struct EcransReglages {
    std::function<QWidget *(State::ProviderContainer &)> boutiques{};
    std::function<QWidget *(State::ProviderContainer &)> equipe{};
    std::function<QWidget *(State::ProviderContainer &)> fidelite{};
    std::function<QWidget *(State::ProviderContainer &)> importation{};
    std::function<QWidget *(State::ProviderContainer &)> planSalle{};
    std::function<QWidget *(State::ProviderContainer &)> optionsMenu{};
    const State::FutureProvider<std::optional<Remote::UserProfile>> *monProfil = nullptr;
};
extern const State::Provider<EcransReglages> ecransReglagesProvider;

// The signed-in user's profile the settings' sheets read and refresh: the application's, or
// their own (none when signed out or on any failure).
const State::FutureProvider<std::optional<Remote::UserProfile>> &monProfilProvider(State::ProviderContainer &container);

} // namespace Kovalu::Settings
