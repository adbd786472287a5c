#pragma once

#include "data/local/local_ligne_commande.h"
#include "data/local/local_produit.h"
#include "data/remote/groupe_options.h"
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace Kovalu::Restaurant {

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

} // namespace Kovalu::Restaurant
