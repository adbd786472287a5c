#pragma once

// The restaurant's orders as its screens, slips and synchronisation read and write them: live
// lists of orders with their lines, what waits for the server and its confirmation by rev, the
// fold of the server's copy, and the send tracker's notes kept with each write.
//   auto enCours = watchCommandesEnCours(*base, boutique);   // Stream<std::vector<CommandeAvecLignes>>
//   co_await std::move(tache);   // tache = ouvrirCommande(base, nouvelle)
#include "data/local/app_database.h"
#include "features/restaurant/commande.h"
#include "framework/async/stream.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace Kovalu::Restaurant {

// The kind of the synchronisation incidents of an order the server refused or could not be read.
inline const QString kIncidentCommande = QStringLiteral("commande_table");

// Two stored payment lists as one: the first's, then the second's, each payment once.
QString reunirPaiementsTextes(const QString &premiers, const QString &suivants);

// Each re-runs after any change of the orders or of the lines.
Async::Stream<std::optional<CommandeAvecLignes>> watchCommande(Local::AppDatabase &base, const QString &commandeId);
Async::Stream<std::vector<CommandeAvecLignes>> watchCommandesEnCours(Local::AppDatabase &base, const QString &boutiqueId);
// The orders in progress and the paid ones the kitchen still prepares or has ready.
Async::Stream<std::vector<CommandeAvecLignes>> watchCommandesEnCuisine(Local::AppDatabase &base,
                                                                       const QString &boutiqueId);

// Stores the order at rev 1 and notes its table, guests, customer and status for sending.
QCoro::Task<void> ouvrirCommande(std::shared_ptr<Local::AppDatabase> base, Local::LocalCommandesTableCompanion commande);
// Notes the status for sending; a closed status also sets the closing time to `maintenant` (by
// default the database's clock, Local::AppDatabase::maintenant). The
// restaurant's commands and the till's recording of an order's sale both go through here.
QCoro::Task<void> changerStatutCommande(std::shared_ptr<Local::AppDatabase> base, QString commandeId, QString statut,
                                        std::optional<QString> venteIdLocal = std::nullopt,
                                        QDateTime maintenant = {});
// The shop's orders with something to send, cancelled ones last.
QCoro::Task<std::vector<CommandeAvecLignes>> commandesAEnvoyer(std::shared_ptr<Local::AppDatabase> base,
                                                               QString boutiqueId);
// Marks sent, in one transaction, the order and the unsent lines of the send still at the rev
// they had when it was read; what changed meanwhile goes with a later pass.
QCoro::Task<void> confirmerEnvoi(std::shared_ptr<Local::AppDatabase> base, Remote::EnvoiCommande envoi);
// Empties the source order into the target: its unsent lines move and are noted as moved, so the
// server moves them too; the source closes as cancelled and is never sent again, so its incident
// is lifted with it.
QCoro::Task<void> rattacherCommande(std::shared_ptr<Local::AppDatabase> base, QString sourceId, QString cibleId);
// Deletes the synchronised orders finished more than a day before `maintenant`, with their lines.
QCoro::Task<void> nettoyerCommandesTerminees(std::shared_ptr<Local::AppDatabase> base, QDateTime maintenant);
// The shop's lines in the kitchen whose slip this device has not printed, oldest first.
QCoro::Task<std::vector<Local::LocalLigneCommande>> lignesAImprimer(std::shared_ptr<Local::AppDatabase> base,
                                                                    QString boutiqueId);
QCoro::Task<void> marquerImprimees(std::shared_ptr<Local::AppDatabase> base, QStringList ligneIds);
// Folds in the server's copy of one order and tells the tracker which payments the server holds.
// An order the server's copy closed forgets its noted status, and is sent no more when nothing
// else of it waits; one this device closed and the copy shows in progress is noted to be sent
// again.
struct FusionServeur {
    bool fermeeParLeServeur = false; // the order was in progress here
    QStringList lignesHorsAddition{}; // its unsent lines still active that the server's copy does not hold
};
QCoro::Task<FusionServeur> fusionnerCommandeServeur(std::shared_ptr<Local::AppDatabase> base, QString boutiqueId,
                                           QJsonObject commande);

} // namespace Kovalu::Restaurant
