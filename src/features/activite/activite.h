#pragma once

// The current shop's activity profile (its trade and its features) for the whole application:
// the tabs, the menus, the route guard, the tills, the catalogue and the announcements follow it.
// Readers watch `activiteActiveProvider`: until the profile is loaded (or when loading failed) it
// is a placeholder that is not known, has no trade and has every feature on. The application root
// keeps `activiteSuitLaBoutiqueProvider` alive, which loads, refreshes and follows the profile
// through the notifier; a test sets a profile by hand.
//   const auto activite = ref.watch(activiteActiveProvider);
//   container.read(activiteChargeeProvider.notifier()).set(ActiviteBoutique::depuis(cles, metier));
//
// The notifier shows at once what the device cached for the shop, then the server's profile once
// the shop's record arrives; an owner's choice shows at once, is kept on the device and sent. A
// choice the server could not be reached for waits on the device, with the profile it was made
// from, and is sent again at the next start or change of shop, unless the shop's profile was
// changed elsewhere meanwhile: then the server's profile wins.
//   const auto refus = co_await container.read(activiteProvider.notifier()).choisir(metier, fonctions);
#include "data/models/activite/activite_boutique.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Kovalu::Activite {

// The profile read for the current shop, or nothing while it is not (yet) known.
extern const State::StateProvider<std::optional<Models::Activite::ActiviteBoutique>> activiteChargeeProvider;

extern const State::Provider<Models::Activite::ActiviteBoutique> activiteActiveProvider;

// Alive while listened to (the application root listens for its whole life): loads the current
// shop's profile, follows every change of shop and every change of the profile, and sets
// `activiteChargeeProvider` to it (nothing while the profile has no value yet).
extern const State::Provider<bool> activiteSuitLaBoutiqueProvider;

// What the profile screens change it through, and the features they offer.
class ActiviteNotifier : public State::AsyncNotifier<Models::Activite::ActiviteBoutique> {
public:
    QCoro::Task<Models::Activite::ActiviteBoutique> build() override;

    // The owner's choice for the current shop. Gives why it was not saved: the server's refusal,
    // or, without a current shop, a message saying so (then nothing changes). Nothing when the
    // server took it or when it is kept to be sent later.
    QCoro::Task<std::optional<QString>> choisir(Models::Activite::Metier metier,
                                                QList<Models::Activite::Fonction> fonctions);

private:
    QCoro::Task<void> rafraichir(QString boutiqueId, std::weak_ptr<const int> build);
    QCoro::Task<void> rejouer(QString boutiqueId, Models::Activite::ActiviteBoutique enAttente,
                              std::optional<Models::Activite::ActiviteBoutique> base, std::weak_ptr<const int> build);
    QCoro::Task<std::optional<QString>> envoyer(QString boutiqueId, Models::Activite::ActiviteBoutique activite,
                                                std::weak_ptr<const int> build);

    // One per build: a refresh or a replay of an earlier shop sees it gone and leaves the state.
    std::shared_ptr<const int> _build;
    // Counts the owner's choices, so that a refresh started before one does not undo it.
    int _choix = 0;
};

extern const State::AsyncNotifierProvider<ActiviteNotifier> activiteProvider;

// The features the shop's data already uses, as the server reports them, in its order; empty
// without a current shop and on any failure.
extern const State::FutureProvider<QList<Models::Activite::Fonction>> fonctionsUtiliseesProvider;

// Opens the starter catalogues of the trades as a page over the window of `contexte`; completes
// when the page is closed, the products it created stored by then. The page sits with the settings,
// above the features that open it (the tills, the stock, the first-day card): the application fills
// this at start-up, and a test puts its own page in. Unfilled, it opens nothing.
//   co_await container.read(catalogueMetierProvider)(this, container);
using OuvreurCatalogueMetier = std::function<QCoro::Task<void>(QWidget *contexte, State::ProviderContainer &container)>;
extern const State::Provider<OuvreurCatalogueMetier> catalogueMetierProvider;

} // namespace Kovalu::Activite
