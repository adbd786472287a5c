#pragma once

// The restaurant's rows: floor plan, sold-out marks, option groups, and the revision counter of
// orders and lines. A local change raises `rev` and sets `synced` to 0; an upload is confirmed
// only with the `rev` read when it was prepared, so a change made meanwhile stays pending.
#include "data/local/local_commande_table.h"
#include "data/local/local_epuise.h"
#include "data/local/local_groupe_options.h"
#include "data/local/local_ligne_commande.h"
#include "data/local/local_table_resto.h"
#include "data/local/requetes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <functional>
#include <vector>

namespace Kovalu::Local::OperationsRestaurant {

inline const QString kJourEpuise = QStringLiteral("2000-01-01");

std::vector<LocalTableResto> getTablesResto(Requetes &r, const QString &boutiqueId);
bool aTablesRestoNonSync(Requetes &r, const QString &boutiqueId);
void remplacerTablesResto(Requetes &r, const QString &boutiqueId, std::vector<LocalTableResto> tables, bool synced);

std::vector<LocalGroupeOptions> getGroupesOptions(Requetes &r, const QString &boutiqueId);
bool aGroupesOptionsNonSync(Requetes &r, const QString &boutiqueId);
// `ordre` becomes each group's position in the list.
void remplacerGroupesOptions(Requetes &r, const QString &boutiqueId, std::vector<LocalGroupeOptions> groupes, bool synced);

void marquerEpuise(Requetes &r, const QString &boutiqueId, const QString &produitId, bool epuise);
QSet<QString> getProduitsEpuises(Requetes &r, const QString &boutiqueId);
std::vector<LocalEpuise> getEpuisesNonSync(Requetes &r, const QString &boutiqueId);
void marquerEpuiseEnvoye(Requetes &r, const QString &boutiqueId, const QString &produitId, const QString &jour);
void rafraichirEpuises(Requetes &r, const QString &boutiqueId, const QStringList &produitsEpuisesServeur);

// An order row with its lines, oldest first; the restaurant service makes its record of it.
struct CommandeLignes {
    LocalCommandeTable commande;
    std::vector<LocalLigneCommande> lignes;
};

// Which orders a read takes.
enum class FiltreCommandes {
    EnCours,   // the shop's orders still open or with their bill asked
    EnCuisine, // those, and the shop's paid orders with a line in the kitchen or ready
};

// The orders in opening order, each with its lines. One read per table, so the cost follows the
// number of rows, not orders × lines.
std::vector<CommandeLignes> getCommandesAvecLignes(Requetes &r, FiltreCommandes filtre, const QString &boutiqueId);
std::optional<CommandeLignes> getCommandeAvecLignes(Requetes &r, const QString &commandeId);

// A new order starts at rev 1, "OUVERTE" and waiting for upload.
void ouvrirCommande(Requetes &r, LocalCommandesTableCompanion commande);
// Raises rev, marks the order waiting and writes the changed columns, in one transaction.
void modifierCommande(Requetes &r, const QString &commandeId, const LocalCommandesTableCompanion &changements);
// A closed status ("PAYEE", "ANNULEE") also sets the closing time to `maintenant`; the open ones
// keep it. The sale is kept when given.
void changerStatutCommande(Requetes &r, const QString &commandeId, const QString &statut,
                           const std::optional<QString> &venteIdLocal, const QDateTime &maintenant);
// The orders of the shop that wait themselves or have a waiting line, cancelled ones last so that
// the server never receives a cancellation before the order that received its lines.
QStringList commandesAEnvoyer(Requetes &r, const QString &boutiqueId);
// True when the order was still at `rev` and is now marked sent.
bool confirmerEnvoiCommande(Requetes &r, const QString &commandeId, qint64 rev);
std::optional<LocalCommandeTable> getCommande(Requetes &r, const QString &commandeId);
// Empties the source into the target: its unsent lines move (sent ones stay with it), and it is
// closed as cancelled and marked sent without a new rev, so it is never sent again.
void rattacherCommande(Requetes &r, const QString &sourceId, const QString &cibleId, const QDateTime &maintenant);
// Folds the server's copy of one order in, in one transaction: an order with unsent local
// changes takes only the server's payments it lacks; otherwise every column takes the server's
// value, keeping the local rev. An order ends paid or cancelled and never comes back: a finished
// server copy closes a local order still in progress, sent or not (status, closing time and sale
// taken, the other unsent changes kept), and a local finished order keeps its status, closing
// time and sale against a copy still in progress, and waits for upload again to mend it. A
// server copy that carries a sale is paid whatever status it shows. A cancellation does not close
// an unsent order holding a share the server lacks: it was decided without it. Lines changed
// locally and not yet sent are left as they are. A
// stale copy never moves a line's status back, revives a cancelled line or lowers its paid units:
// the line keeps its value and waits for upload again. A payment that is not an object is left
// out. A value of the wrong kind, an order or line without id, a count beyond 64 bits, an
// amount that is not finite or a line's negative quantity or price throws and leaves nothing.
// `reunir` joins the stored payments text with the server's list text, local ones first.
using ReunirPaiements = std::function<QString(const QString &locaux, const QString &serveur)>;
struct CommandeFusionnee {
    QStringList paiements{}; // the ids of the server's payments
    bool fermeeParLeServeur = false; // a local order in progress was closed by the server's copy
    bool fermetureGardee = false;    // the local finished order was kept against a copy in progress
    // The unsent lines still active of an order closed by the server that its copy does not hold:
    // added on a stale copy, they are billed nowhere.
    QStringList lignesHorsAddition{};
};
CommandeFusionnee fusionnerCommandeServeur(Requetes &r, const QString &boutiqueId, const QJsonObject &commande,
                                           const ReunirPaiements &reunir, const QDateTime &maintenant);
// A server instant: a text, read as UTC when it carries a time without a zone, in local time;
// anything else is none.
std::optional<QDateTime> dateServeur(const QJsonValue &valeur);
// Deletes, with their lines, the finished orders synchronised and closed a day before `maintenant`.
void nettoyerCommandesTerminees(Requetes &r, const QDateTime &maintenant);

void ajouterLigne(Requetes &r, LocalLignesCommandeCompanion ligne);
// Changes quantity, note or course (nullopt keeps it) of a line that still waits to be sent.
qint64 modifierLigneEnAttente(Requetes &r, const QString &ligneId, std::optional<qint64> quantite,
                              std::optional<QString> note, std::optional<qint64> service);
bool confirmerEnvoiLigne(Requetes &r, const QString &ligneId, qint64 rev);
std::vector<LocalLigneCommande> getLignesCommande(Requetes &r, const QString &commandeId);

} // namespace Kovalu::Local::OperationsRestaurant
