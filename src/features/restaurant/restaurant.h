#pragma once

// What other features and the shell use of the restaurant service: the table order being cashed
// in at the checkout and the till's side of a cash-in, the restaurant's synchronisation with its
// cash-in reservations and its loop, the dishes sold out and marking one, the kitchen-slip switch,
// the message the loop leaves for the user, where restaurant staff may go, the switch to the full
// till, the quick sale's kitchen slip, the order types' labels and the 32-column wrapping the
// receipt shares, forgetting the sends on signing out, and the restaurant's screens.
// Its orders, floor plan, option groups and commands are its own (actions.h, donnees_restaurant.h).
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
//   container.read(restaurantBoucleProvider);   // the shell of a restaurant starts the loop
//   Restaurant::oublierEnvois();
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "framework/state/state.h"
#include "shared/impression/ligne_thermique.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace Kovalu::Local {
class AppDatabase;
class Requetes;
} // namespace Kovalu::Local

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
// cash-in reservation of each order being settled at the checkout, in the secure store too: after
// a restart, a pass finishes with its token an order left fully paid without its sale, and gives
// the other reservations back. While the restaurant service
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

// A restaurant order's line as the till's cart takes it: no discount, factor 1, nothing else set.
struct ArticleCaisse {
    std::optional<QString> produitId{};
    QString nom{};
    double prixUnitaire = 0.0;
    double prixAchat = 0.0;
    int quantite = 1;

    bool operator==(const ArticleCaisse &) const = default;
};

// The till's side of a restaurant cash-in; the checkout provides it. A finished order borrows the
// till's sale in progress (cart, discount, customer, quote, order in the till) and gives it back,
// so a sale being prepared at the till survives; its exchange credit is never touched.
class CaisseRestaurant {
public:
    virtual ~CaisseRestaurant() = default;
    // The till prepares a sale other than this order's: its cart holds lines of another sale, or
    // a quote or an exchange credit is loaded.
    virtual bool venteEnPreparation(const QString &commandeId) const = 0;
    // The cart becomes the articles, with the order's discount percentage, no quote and the order
    // in the till; `seule` also clears the chosen customer, who belongs to the till's own sale.
    virtual void charger(QList<ArticleCaisse> articles, double remisePct, CommandeEnCaisse commande, bool seule) = 0;
    // Sets the sale in progress aside; calling the result puts it back.
    virtual std::function<void()> mettreDeCote() = 0;
    // The checkout's recording of the order alone, without the till's exchange credit: true when
    // stored, false when nothing was recorded; fails like it.
    virtual QCoro::Task<bool> enregistrerVente(QString mode, std::optional<QString> operateur,
                                               std::optional<double> especes) = 0;
    virtual void ouvrirCaisse() = 0;
};

extern const State::Provider<std::shared_ptr<CaisseRestaurant>> caisseRestaurantProvider;

// The step of the sale's own transaction that marks the order cashed in at the till paid by the
// sale of local id `venteIdLocal`: "PAYEE", noted for sending. The sale and the order's status are
// stored together or not at all, so that an order left in progress has no sale. Interface thread.
std::function<void(Local::Requetes &)> etapeCommandePayee(QString commandeId, QString venteIdLocal,
                                                         QDateTime maintenant);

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

// Whether a shop that sells over the counter (restaurants, and shops until they ask for the full
// till) uses the full checkout rather than the quick sale.
//   container.read(caisseCompleteProvider.notifier()).set(true);
extern const State::StateProvider<bool> caisseCompleteProvider;

// One article of a quick sale, as the kitchen reads it.
struct ArticleVenteRapide {
    QString nom{};
    qint64 quantite = 1;
};

// "À emporter", "Livraison", or "Sur place" for any other code.
QString libelleTypeCommande(const QString &type);
// Pieces of at most 32 characters, cut at the last space that fits, or at 32 inside a long word.
QStringList decouper(const QString &texte);

// The quick sale's kitchen slip, in 32 columns, at the local time it prints.
QList<Shared::Impression::LigneThermique> lignesBonVenteRapide(const QList<ArticleVenteRapide> &articles, qint64 numero,
                                                               const QString &type, const QDateTime &maintenant);

// Forgets the record of the order changes already sent (signing out does: it describes the
// previous account's sends).
void oublierEnvois();

// The kitchen screen: the orders with dishes to prepare for the kitchen, the bar or both, oldest
// first, ringing the bell when new dishes arrive.
QWidget *ecranCuisine(State::ProviderContainer &container, QWidget *parent = nullptr);

// The dining room and the list of open orders, the pages of "/salle" and "/commandes-salle".
// `planSalle` makes the floor plan editor's page, which the room pushes over itself.
QWidget *ecranSalle(State::ProviderContainer &container, std::function<QWidget *()> planSalle = {},
                    QWidget *parent = nullptr);
QWidget *ecranCommandesSalle(State::ProviderContainer &container, QWidget *parent = nullptr);

// The floor plan editor ("Tables de la salle"), the menu options editor ("Options et
// suppléments") and the day's journal ("Annulations et offerts"), for a frame of their own (a page
// over the shell, a settings pane): each deletes itself once the user is done with it.
QWidget *ecranPlanSalle(State::ProviderContainer &container, QWidget *parent = nullptr);
QWidget *ecranOptionsMenu(State::ProviderContainer &container, QWidget *parent = nullptr);
QWidget *ecranJournal(State::ProviderContainer &container, QWidget *parent = nullptr);
// The menu options editor as a full page over the window of `contexte`, until it is closed.
QCoro::Task<void> ouvrirOptionsMenu(QWidget *contexte, State::ProviderContainer &container);

} // namespace Kovalu::Restaurant
