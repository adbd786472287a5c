#pragma once

// What other features and the shell use of the restaurant service: the orders and their live
// lists, the table order being cashed in at the checkout, the restaurant's synchronisation loop
// and its cash-in reservations, the floor plan and menu option groups, the dishes sold out and
// marking one, the kitchen-slip switch, the message the loop leaves for the user, the record of
// the order changes already sent, which signing out forgets, where restaurant staff may go, and
// the quick sale with the switch to the full till.
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
//   container.read(restaurantBoucleProvider);   // the shell of a restaurant starts the loop
//   Restaurant::suiviEnvois().vider();
#include "data/local/local_table_resto.h"
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "data/remote/groupe_options.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/suivi_envois.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Restaurant {

// The order held by the checkout: its identifier and the table's label (may be empty), shown
// before ": encaissez pour libérer la table.".
struct CommandeEnCaisse {
    QString commandeId{};
    QString libelle{};

    bool operator==(const CommandeEnCaisse &) const = default;
};

// The restaurant's own synchronisation with the server, apart from the general engine: a pass
// pushes the device's unsent tables, option groups, sold-out marks and orders, pulls the orders
// the other devices changed, and prints the kitchen slips of the lines that reached the kitchen.
// One pass at a time: a request during a pass asks for exactly one more. It also keeps the
// cash-in reservation of each order being settled at the checkout; while the restaurant service
// loads an order into the checkout it raises its loading flag, and a change of the checkout's
// order then releases nothing.
//   co_await sync->synchroniser();      // joins the running pass, or starts one
//   sync->bientot();                    // after a local change: one pass 300 ms after the last
//   sync->setChargementEnCaisse(true); … load the lines and the order … sync->setChargementEnCaisse(false);
// Time comes from Core::horlogeProvider; a sign-out, a change of user or of training mode stops a
// pass before its next request. Interface thread only.
class RestaurantSync {
public:
    static constexpr int kDebounceMs = 300;
    static constexpr int kAttentePayeeS = 20;    // a paid order the server refused, tried again after
    static constexpr int kAttenteDeCoteS = 60;   // an order the server refused
    static constexpr int kPauseImprimanteS = 30; // after a printer failure
    static constexpr int kPagesParPasse = 10;

    explicit RestaurantSync(State::ProviderContainer &container);
    ~RestaurantSync();
    RestaurantSync(const RestaurantSync &) = delete;
    RestaurantSync &operator=(const RestaurantSync &) = delete;

    // Ends with the first pass started after the call; never fails on the server's account.
    QCoro::Task<void> synchroniser();
    void bientot();
    // The order's cash-in ended with a sale: its reservation is dropped without telling the
    // server, so that clearing the order from the checkout releases nothing. Returns its token.
    std::optional<QString> encaissementTermine(const QString &commandeId);
    // Gives up the order's cash-in reservation; tells the server only when there was one. Never
    // fails and nobody waits for it.
    void libererEncaissement(const QString &commandeId);
    // Takes the order's cash-in for this device, waiting 1.5 s at most: none when taken or when
    // the server cannot answer, the message when another device holds it.
    QCoro::Task<std::optional<QString>> reserverEncaissement(QString commandeId);

    bool chargementEnCaisse() const;
    void setChargementEnCaisse(bool enCours);
    // Passes run so far.
    int passes() const;

    struct Etat;

private:
    std::shared_ptr<Etat> _etat;
};

extern const State::Provider<std::shared_ptr<RestaurantSync>> restaurantSyncProvider;

// The dishes marked sold out in the current shop, and marking one. A mark is written locally,
// unsynchronised, and a restaurant synchronisation is asked for to send it.
//   const auto epuises = ref.watch(epuisesProvider);            // AsyncValue<QSet<QString>>
//   co_await container.read(actionsRestaurantProvider)->epuise(produit.id, true);

// Product ids; empty without a current shop.
extern const State::StreamProvider<QSet<QString>> epuisesProvider;

// The floor plan, in plan order, and by identifier; empty without a current shop.
extern const State::StreamProvider<std::vector<Local::LocalTableResto>> tablesRestoProvider;
extern const State::Provider<QHash<QString, Local::LocalTableResto>> tablesParIdProvider;
// The current shop's orders in progress, and those with the paid ones still in the kitchen.
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCoursProvider;
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCuisineProvider;
extern const State::StreamProvider<QList<Remote::GroupeOptions>> groupesOptionsProvider;
// What the restaurant's synchronisation has to tell the user; the shell shows it and clears it.
extern const State::StateProvider<std::optional<QString>> restaurantMessageProvider;

// Whether this device prints the kitchen slips (stored under "kovalu_bons_cuisine"); false when
// never set or unreadable. Switching it on first marks every line printed, so that nothing sent
// before comes out in a burst.
//   co_await container.read(imprimeBonsCuisineProvider.notifier()).changer(true);
class ImprimeBonsCuisine : public State::AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override;
    QCoro::Task<void> changer(bool imprimer);
};
extern const State::AsyncNotifierProvider<ImprimeBonsCuisine> imprimeBonsCuisineProvider;

// The restaurant screens' commands: each writes locally, then asks the synchronisation for a pass.
class ActionsRestaurant {
public:
    static constexpr int kCouvertsMax = 99;
    static constexpr int kNomMax = 60;
    static constexpr int kTelephoneMax = 30;
    static constexpr int kAdresseMax = 255;

    struct Livraison {
        QString adresse{};
        QString telephone{};
    };
    struct TableSaisie {
        std::optional<QString> id{}; // none for a new table
        QString nom{};
        QString zone{};
    };

    explicit ActionsRestaurant(State::ProviderContainer &container) : _container(container) {}
    // A table makes an order at that table; a delivery without table a delivery; neither a
    // take-out order. Guests are held to 0..99 and texts cut. None without a current shop.
    QCoro::Task<std::optional<QString>> ouvrir(std::optional<QString> tableId = std::nullopt, int couverts = 0,
                                               std::optional<QString> nomClient = std::nullopt,
                                               std::optional<Livraison> livraison = std::nullopt);
    // Replaces the shop's floor plan, in the given order; a table left out is deleted.
    QCoro::Task<void> enregistrerTables(QList<TableSaisie> tables);
    QCoro::Task<void> enregistrerGroupes(QList<Remote::GroupeOptions> groupes);
    // Sold out (`epuise` true) or available again; does nothing without a current shop.
    QCoro::Task<void> epuise(QString produitId, bool epuise);

private:
    QString moi() const;
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<ActionsRestaurant>> actionsRestaurantProvider;

// The restaurant's loop: read once by the shell of a restaurant shop, it runs a pass at once, every
// 4 s and at each return to the foreground, for the rest of the container's life (also after a
// switch to a shop of another trade).
extern const State::Provider<std::shared_ptr<void>> restaurantBoucleProvider;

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
