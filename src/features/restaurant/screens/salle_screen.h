#pragma once

// The dining room, the table-service home: the shop's tables as a grid of tiles, room by room,
// coloured by their open orders, and below them the orders that stand at no table of the plan.
// A free table opens an order once the covers are given, an occupied one its order (or a choice
// between its orders); take-out and delivery orders start from the bar's buttons. The screen writes
// nothing itself: new orders come from ActionsRestaurant::ouvrir.
//   auto *salle = new SalleScreen(container, {.planSalle = [&] { return ecranPlanSalle(container); }});
#include "data/local/local_table_resto.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/fiche_livraison.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class SuiviBureau;
}

namespace Kovalu::Restaurant {

class GrilleTables;
class LigneEmporter;

// What the room shows of its tables and open orders, for the room chosen (none: every room).
struct VueSalle {
    // The table orders by table id ("" for none), each in the list's order.
    QHash<QString, std::vector<CommandeAvecLignes>> parTable{};
    // Take-out and delivery orders, and those of a table no longer on the plan.
    std::vector<CommandeAvecLignes> comptoir{};
    // The rooms in the order of their first table; "" is the room of tables without one.
    QStringList salles{};
    // The chosen room while some table is still in it.
    std::optional<QString> salle{};
    std::vector<Local::LocalTableResto> visibles{};
    int enCours = 0;
    double total = 0;
};

VueSalle vueSalle(const std::vector<Local::LocalTableResto> &tables, const std::vector<CommandeAvecLignes> &commandes,
                  const std::optional<QString> &salleChoisie);

// Tile columns for a grid `largeur` wide.
int colonnesSalle(qreal largeur, bool bureau);
// "Table 12 : combien de personnes ?" for a table named by a number, "Bar : …" otherwise.
QString questionCouverts(const QString &nomTable);

class SalleScreen : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Makes the floor plan editor's page, pushed over the room; none leaves it out.
        std::function<QWidget *()> planSalle{};
    };

    SalleScreen(State::ProviderContainer &container, Options options, QWidget *parent = nullptr);
    ~SalleScreen() override;

    // Opens a delivery order for the details given, then its screen.
    QCoro::Task<void> ouvrirLivraison(DetailsLivraison details);
    // How many tile and row widgets were made so far: the grid keeps them across changes.
    int elementsCrees() const;

private:
    void refresh();
    void construireEntete();
    void majPuces(const VueSalle &vue);
    void majComptoir(const VueSalle &vue);
    void choisirSalle(std::optional<QString> salle);
    void toucherTable(const QString &tableId);
    void ouvrirPlan();
    void voir(const QString &commandeId);
    QCoro::Task<void> ouvrirTable(Local::LocalTableResto table);
    QCoro::Task<void> choisirCommande(std::vector<CommandeAvecLignes> commandes);
    QCoro::Task<void> aEmporter();
    QCoro::Task<void> livraison();
    // A failed write is said; the order screen opens once the order exists.
    QCoro::Task<void> ouvrirEtVoir(std::optional<QString> tableId, int couverts, std::optional<QString> nomClient,
                                   std::optional<ActionsRestaurant::Livraison> livraison);

    State::ProviderContainer &_container;
    Options _options;
    Ui::Watcher _watch;
    std::optional<QString> _salleChoisie;
    bool _bureau = false;
    bool _peutModifier = false;
    bool _aDesTables = false;
    VueSalle _vue;
    QVBoxLayout *_colonne = nullptr;
    QWidget *_entete = nullptr;
    QStackedWidget *_pile = nullptr;
    QScrollArea *_defilement = nullptr;
    QWidget *_vide = nullptr;
    QWidget *_erreur = nullptr;
    QWidget *_puces = nullptr;
    QStringList _pucesSalles;
    QLabel *_resume = nullptr;
    Shared::AppButton *_ajouterTables = nullptr;
    GrilleTables *_grille = nullptr;
    QLabel *_titreComptoir = nullptr;
    QVBoxLayout *_comptoir = nullptr;
    QHash<QString, LigneEmporter *> _lignes;
    int _lignesCreees = 0;
    QWidget *_flottants = nullptr;
    Shared::SuiviBureau *_suivi = nullptr;
    Async::Lifetime _lifetime;
};

} // namespace Kovalu::Restaurant
