#pragma once

// The writes of the restaurant's commands on orders and lines. Each changed row gets rev + 1 and
// synced 0 in the same transaction; the order's field notes for sending are the caller's, taken
// before the write so that a send read in between never drops the field.
//   base->transaction([&](Requetes &r) { OperationsRestaurant::changerStatutLignes(r, ids, u"PRETE"_s, maintenant); });
#include "data/local/restaurant_operations.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovalu::Local::OperationsRestaurant {

// The post of the nearest category up from `categorieId` that names one; none at the top, at a
// missing category or when the parents loop.
std::optional<QString> posteRubrique(Requetes &r, std::optional<QString> categorieId);

// Moves the lines forward only (a status outside the list changes nothing); "ANNULEE" from any
// status but itself. Leaving "A_ENVOYER" for the kitchen stamps `envoyeeLe`.
void changerStatutLignes(Requetes &r, const QStringList &ligneIds, const QString &statut, const QDateTime &maintenant);

// Raises the line's rev, marks it waiting and writes the changed columns, in one transaction.
void modifierLigne(Requetes &r, const QString &ligneId, const LocalLignesCommandeCompanion &changements);

void noterMotif(Requetes &r, const QStringList &ligneIds, const QString &motif, const QString &moi);
// Withdrawing the gift empties the reason.
void offrirLigne(Requetes &r, const QString &ligneId, const QString &motif, bool offert, const QString &moi);
// The lines go to the destination with their status, payments and gift; the destination's rev rises.
void deplacerLignes(Requetes &r, const QStringList &ligneIds, const QString &destinationId);

// `reunir` joins two stored payment texts, the destination's first. The source's active lines, payments and tip join the destination and the source is cancelled;
// it keeps its own payments and tip. Nothing when either order is missing.
void fusionnerCommandes(Requetes &r, const QString &sourceId, const QString &destinationId,
                        const ReunirPaiements &reunir, const QDateTime &maintenant);

// Adds the units to what the line has paid, held to 0..quantity; nothing for a missing line.
void ajouterQuantitePayee(Requetes &r, const QString &ligneId, qint64 unites);
// Appends the payment text through `reunir`; nothing for a missing order.
void ajouterPaiement(Requetes &r, const QString &commandeId, const QString &paiement, const ReunirPaiements &reunir);

} // namespace Kovalu::Local::OperationsRestaurant
