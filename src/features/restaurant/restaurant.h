#pragma once

// What other features use of the restaurant service: the table order being cashed in at the
// checkout, the service that holds the orders' cash-in reservations, the dishes sold out and
// marking one, the record of the order changes already sent, which signing out forgets, where
// restaurant staff may go, and the quick sale with the switch to the full till.
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
//   Restaurant::suiviEnvois().vider();
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace Kovalu::Restaurant {

// The restaurant's side of the checkout: which table order is being cashed in, and the release of
// an order whose cash-in was given up. While the restaurant service loads an order into the
// checkout it raises its loading flag, and a change of the checkout's order then releases nothing.
//   sync->setChargementEnCaisse(true); … load the lines and the order … sync->setChargementEnCaisse(false);
// This holds the releases asked for; telling the server, the reservations themselves and the
// restaurant's synchronisation loop come with the restaurant service.

// The order held by the checkout: its identifier and the table's label (may be empty), shown
// before ": encaissez pour libérer la table.".
struct CommandeEnCaisse {
    QString commandeId{};
    QString libelle{};

    bool operator==(const CommandeEnCaisse &) const = default;
};

class RestaurantSync {
public:
    // Gives up the order's cash-in reservation; never fails and nobody waits for it.
    void libererEncaissement(const QString &commandeId);
    // The order's cash-in ended with a sale: its reservation is dropped without telling the
    // server, so that clearing the order from the checkout releases nothing.
    void encaissementTermine(const QString &commandeId);
    // Asks for a restaurant synchronisation soon (the loop comes with the restaurant service).
    void bientot() { ++_synchronisationsDemandees; }
    // The releases asked for so far, oldest first.
    const QStringList &liberationsDemandees() const { return _liberations; }
    const QStringList &encaissementsTermines() const { return _termines; }
    int synchronisationsDemandees() const { return _synchronisationsDemandees; }

    bool chargementEnCaisse() const { return _chargement; }
    void setChargementEnCaisse(bool enCours) { _chargement = enCours; }

private:
    QStringList _liberations;
    QStringList _termines;
    int _synchronisationsDemandees = 0;
    bool _chargement = false;
};

extern const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider;

// The dishes marked sold out in the current shop, and marking one. A mark is written locally,
// unsynchronised, and a restaurant synchronisation is asked for to send it.
//   const auto epuises = ref.watch(epuisesProvider);            // AsyncValue<QSet<QString>>
//   co_await container.read(actionsRestaurantProvider)->epuise(produit.id, true);

// Product ids; empty without a current shop.
extern const State::StreamProvider<QSet<QString>> epuisesProvider;

class ActionsRestaurant {
public:
    explicit ActionsRestaurant(State::ProviderContainer &container) : _container(container) {}
    // Sold out (`epuise` true) or available again; does nothing without a current shop.
    QCoro::Task<void> epuise(QString produitId, bool epuise);

private:
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider;

// Where restaurant staff may go, and which restaurant pages other shops may not open. The route
// guard asks it first for every signed-in navigation.
//   if (auto ailleurs = routeRestaurant("/stock", activite, false, utilisateur)) router.go(*ailleurs);

// `tableau`: the address asks for the dashboard itself ("?tableau=…"), not the restaurant's till.
std::optional<QString> routeRestaurant(const QString &location, const Models::Activite::ActiviteBoutique &activite,
                                       bool tableau, const Models::SessionUser &utilisateur);

// The counter sale of trades that sell over the counter (restaurants, and shops until they ask
// for the full till): `caisseCompleteProvider` chooses the full checkout for a shop, and
// `ecranVenteRapide` makes the quick sale's page.
//   container.read(caisseCompleteProvider.notifier()).set(true);
extern const State::StateProvider<bool> caisseCompleteProvider;

QWidget *ecranVenteRapide(State::ProviderContainer &container, QWidget *parent = nullptr);

} // namespace Kovalu::Restaurant
