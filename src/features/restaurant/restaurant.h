#pragma once

// What other features and the shell use of the restaurant service: the orders and their live
// lists, the table order being cashed in at the checkout, the restaurant's synchronisation loop
// and its cash-in reservations, the floor plan and menu option groups, the dishes sold out and
// marking one, the kitchen-slip switch, the message the loop leaves for the user, the record of
// the order changes already sent, which signing out forgets, where restaurant staff may go, the
// quick sale with the switch to the full till, and the kitchen screen with its bell.
//   ref.read(restaurantSyncProvider)->libererEncaissement(commande.commandeId);
//   container.read(restaurantBoucleProvider);   // the shell of a restaurant starts the loop
//   Restaurant::suiviEnvois().vider();
#include "data/local/local_ligne_commande.h"
#include "data/local/local_produit.h"
#include "data/local/local_table_resto.h"
#include "data/models/activite/activite_boutique.h"
#include "data/models/session_user.h"
#include "data/remote/groupe_options.h"
#include "features/restaurant/bons.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/suivi_envois.h"
#include "framework/state/state.h"
#include "platform/audio_player.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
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

// The floor plan, in plan order, and by identifier; empty without a current shop.
extern const State::StreamProvider<std::vector<Local::LocalTableResto>> tablesRestoProvider;
extern const State::Provider<QHash<QString, Local::LocalTableResto>> tablesParIdProvider;
// The current shop's orders in progress, and those with the paid ones still in the kitchen.
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCoursProvider;
extern const State::StreamProvider<std::vector<CommandeAvecLignes>> commandesEnCuisineProvider;
// One order with its lines, followed live; none once it no longer exists.
extern const State::Family<State::StreamProvider<std::optional<CommandeAvecLignes>>, QString> commandeProvider;
extern const State::StreamProvider<QList<Remote::GroupeOptions>> groupesOptionsProvider;
// Each product's option groups, in the order of the shop's group list; empty while they load.
extern const State::Provider<QHash<QString, QList<Remote::GroupeOptions>>> groupesParProduitProvider;
// The names of a line's options joined by ", "; empty for none or an unreadable text.
QString texteOptions(const QString &optionsJson);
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
// till's sale in progress (cart, discount, customer, quote, order in the till, exchange credit)
// and gives it back, so a sale being prepared at the till survives.
class CaisseRestaurant {
public:
    virtual ~CaisseRestaurant() = default;
    // The till prepares a sale other than this order's: its cart holds lines of another sale, or
    // a quote or an exchange credit is loaded.
    virtual bool venteEnPreparation(const QString &commandeId) const = 0;
    // The cart becomes the articles, with the order's discount percentage, no quote and the order
    // in the till; `seule` also clears the chosen customer and the exchange credit, which belong to
    // the till's own sale.
    virtual void charger(QList<ArticleCaisse> articles, double remisePct, CommandeEnCaisse commande, bool seule) = 0;
    // Sets the sale in progress aside; calling the result puts it back.
    virtual std::function<void()> mettreDeCote() = 0;
    // The checkout's recording: true when stored, false when nothing was recorded; fails like it.
    virtual QCoro::Task<bool> enregistrerVente(QString mode, std::optional<QString> operateur,
                                               std::optional<double> especes) = 0;
    virtual void ouvrirCaisse() = 0;
};

extern const State::Provider<std::shared_ptr<CaisseRestaurant>> caisseRestaurantProvider;

// The order's lines not cancelled, as cart lines: options in brackets after the name, offered
// ones marked " (offert)" at price and cost 0, the cost from the product when it still exists.
QCoro::Task<QList<ArticleCaisse>> articlesPourCaisse(std::shared_ptr<Local::AppDatabase> base,
                                                     CommandeAvecLignes commande);
// The cash that paid the items: the payments, oldest first, fill the total and what goes beyond
// it (the tip, an overpayment) never counts.
double especesPourLesArticles(const CommandeAvecLignes &commande);

// What an item added to an order carries besides its product and course.
struct AjoutLigne {
    QString note{};
    int quantite = 1;
    QList<Remote::OptionChoisie> options{};
};

// The restaurant screens' commands: each writes locally, then asks the synchronisation for a pass;
// none waits for the network but the cash-in, which waits 1.5 s at most for the server's lock.
// Every changed order or line gets rev + 1 and synced 0, and an order's changed field is noted
// for sending. Refusals come back as a French message (none on success); database failures
// propagate.
//   co_await actions->ajouter(commande, produit, 2, {.note = u"Sans piment"_s, .quantite = 2});
//   if (auto refus = co_await actions->fusionner(commande, autreId)) AppSnackbar::error(this, *refus);
class ActionsRestaurant {
public:
    static constexpr int kCouvertsMax = 99;
    static constexpr int kNomMax = 60;
    static constexpr int kTelephoneMax = 30;
    static constexpr int kAdresseMax = 255;
    static constexpr int kNoteMax = 200;
    static constexpr int kQuantiteMax = 999;

    struct Livraison {
        QString adresse{};
        QString telephone{};
    };
    struct TableSaisie {
        std::optional<QString> id{}; // none for a new table
        QString nom{};
        QString zone{};
    };
    // Asked before a restaurant order takes the place of a sale being prepared at the till.
    using ConfirmerRemplacement = std::function<QCoro::Task<bool>()>;

    explicit ActionsRestaurant(State::ProviderContainer &container) : _container(container) {}
    // A table makes an order at that table; a delivery without table a delivery; neither a
    // take-out order. Guests are held to 0..99 and texts cut. None without a current shop.
    QCoro::Task<std::optional<QString>> ouvrir(std::optional<QString> tableId = std::nullopt, int couverts = 0,
                                               std::optional<QString> nomClient = std::nullopt,
                                               std::optional<Livraison> livraison = std::nullopt);
    // Replace the shop's floor plan or option groups, in the given order; a table or group left
    // out is deleted. "Aucune boutique sélectionnée." without a current shop, where nothing is
    // stored; a failed write propagates.
    QCoro::Task<std::optional<QString>> enregistrerTables(QList<TableSaisie> tables);
    QCoro::Task<std::optional<QString>> enregistrerGroupes(QList<Remote::GroupeOptions> groupes);
    // Sold out (`epuise` true) or available again; does nothing without a current shop.
    QCoro::Task<void> epuise(QString produitId, bool epuise);

    // Adds the product at the course (0 at once, 1 starter, 2 main, 3 dessert), into the first
    // waiting line of the same product, course and options without a note when that stays within
    // 999, else as a new line priced with its options and sent to its category's post.
    QCoro::Task<void> ajouter(CommandeAvecLignes commande, Local::LocalProduit produit, qint64 service,
                              AjoutLigne ajout = {});
    // 0 or less cancels the line in any status; otherwise quantity, note and course change only
    // while the line waits to be sent.
    QCoro::Task<void> quantite(Local::LocalLigneCommande ligne, int quantite);
    QCoro::Task<void> note(Local::LocalLigneCommande ligne, QString note);
    QCoro::Task<void> moment(Local::LocalLigneCommande ligne, qint64 service);
    // Lines only move forward; "ANNULEE" is reached from any status and is final.
    QCoro::Task<void> statut(QStringList ligneIds, QString statut);
    // Sends the order's next send to the kitchen; returns how many lines went.
    QCoro::Task<int> envoyerEnCuisine(CommandeAvecLignes commande);
    // Only an order without payment is cancelled.
    QCoro::Task<void> annuler(CommandeAvecLignes commande);
    // A blank reason cancels nothing.
    QCoro::Task<void> annulerAvecMotif(std::vector<Local::LocalLigneCommande> lignes, QString motif);
    QCoro::Task<void> offrir(Local::LocalLigneCommande ligne, bool offert, QString motif = {});
    // To the table's open order (one not waiting for its bill first, the oldest first), opened
    // when the table has none.
    QCoro::Task<void> deplacer(std::vector<Local::LocalLigneCommande> lignes, QString tableId);
    // Joins this order into the other one; refused while this one has a discount.
    QCoro::Task<std::optional<QString>> fusionner(CommandeAvecLignes commande, QString autreId);
    QCoro::Task<void> rouvrir(CommandeAvecLignes commande);
    QCoro::Task<void> demanderAddition(CommandeAvecLignes commande);
    QCoro::Task<void> client(CommandeAvecLignes commande, QString adresse, QString nom, QString telephone);
    QCoro::Task<void> couverts(CommandeAvecLignes commande, int couverts);
    QCoro::Task<void> changerTable(CommandeAvecLignes commande, QString tableId);
    QCoro::Task<void> pourboire(CommandeAvecLignes commande, double montant);
    // No type removes the discount; "POURCENT" or "MONTANT" with its value.
    QCoro::Task<void> remise(CommandeAvecLignes commande, QString motif, std::optional<QString> type, double valeur);

    // Records a share paid at the table, with the units of each line it covered (empty when not
    // by item); once the order is fully paid, finishes its cash-in.
    QCoro::Task<std::optional<QString>> payerPart(CommandeAvecLignes commande, QHash<QString, int> unites,
                                                  QString libelle, QString mode, std::optional<QString> operateur,
                                                  double montant);
    // Records the fully paid order as one sale of the till, whose own sale in progress is kept.
    QCoro::Task<std::optional<QString>> terminerEncaissement(CommandeAvecLignes commande);
    // Loads the order into the till's cart under the server's lock; `refus` gets the message of a
    // lock held elsewhere. A sale being prepared at the till is replaced only once confirmed.
    QCoro::Task<bool> chargerEnCaisse(CommandeAvecLignes commande, QString titre, std::function<void(QString)> refus,
                                      ConfirmerRemplacement confirmerRemplacement);
    // From a screen: loads the order into the till and opens "/caisse"; returns at once.
    void encaisser(QWidget *contexte, CommandeAvecLignes commande, QString titre);

private:
    QString moi() const;
    QDateTime maintenant() const;
    void envoyer() const;
    QCoro::Task<bool> caisseOuverte();
    QCoro::Task<std::optional<QString>> enregistrerEnCaisse(CommandeAvecLignes commande);
    QCoro::Task<void> changerStatut(QString commandeId, QString statut);
    QCoro::Task<void> toucher(QString commandeId, Local::LocalCommandesTableCompanion changements,
                              std::optional<QString> champ);
    QCoro::Task<void> changerLigne(QString ligneId, std::optional<qint64> quantite, std::optional<QString> note,
                                   std::optional<qint64> service);
    State::ProviderContainer &_container;
    QSet<QString> _encaissementsEnCours;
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

// Whether a shop that sells over the counter (restaurants, and shops until they ask for the full
// till) uses the full checkout rather than the quick sale.
//   container.read(caisseCompleteProvider.notifier()).set(true);
extern const State::StateProvider<bool> caisseCompleteProvider;

// The kitchen bell and its switch. The bell plays "sons/nouveau_bon.wav" when this computer can
// play sound and always ends with a heavy haptic impact; the switch is stored under
// "kovalu_son_cuisine" and reads as on when unset or unreadable.
//   container.read(sonnerieProvider)->jouer();
//   co_await container.read(sonCuisineProvider.notifier()).changer(false);
inline constexpr auto kSonNouveauBon = "sons/nouveau_bon.wav";

class Sonnerie {
public:
    // `disponible` answers whether sound can be played; by default the audio player's own answer.
    explicit Sonnerie(std::shared_ptr<Platform::AudioPlayer> audio, std::function<bool()> disponible = {});
    // True when the bell started playing; a failure to play is only that.
    bool jouer();

private:
    std::shared_ptr<Platform::AudioPlayer> _audio;
    std::function<bool()> _disponible;
};
extern const State::Provider<std::shared_ptr<Sonnerie>> sonnerieProvider;

class SonCuisine : public State::AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override;
    // Takes effect at once; a failure to store it leaves it in effect for this run.
    QCoro::Task<void> changer(bool son);
};
extern const State::AsyncNotifierProvider<SonCuisine> sonCuisineProvider;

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
