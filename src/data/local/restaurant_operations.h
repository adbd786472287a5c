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

#include <QSet>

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

// A new order starts at rev 1, "OUVERTE" and waiting for upload.
void ouvrirCommande(Requetes &r, LocalCommandesTableCompanion commande);
// Raises rev, marks the order waiting and writes the changed columns, in one transaction.
void modifierCommande(Requetes &r, const QString &commandeId, const LocalCommandesTableCompanion &changements);
// The orders of the shop that wait themselves or have a waiting line.
QStringList commandesAEnvoyer(Requetes &r, const QString &boutiqueId);
// True when the order was still at `rev` and is now marked sent.
bool confirmerEnvoiCommande(Requetes &r, const QString &commandeId, qint64 rev);
std::optional<LocalCommandeTable> getCommande(Requetes &r, const QString &commandeId);

void ajouterLigne(Requetes &r, LocalLignesCommandeCompanion ligne);
// Changes quantity, note or course (nullopt keeps it) of a line that still waits to be sent.
qint64 modifierLigneEnAttente(Requetes &r, const QString &ligneId, std::optional<qint64> quantite,
                              std::optional<QString> note, std::optional<qint64> service);
bool confirmerEnvoiLigne(Requetes &r, const QString &ligneId, qint64 rev);
std::vector<LocalLigneCommande> getLignesCommande(Requetes &r, const QString &commandeId);

} // namespace Kovalu::Local::OperationsRestaurant
