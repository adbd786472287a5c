#pragma once

// Customers and suppliers, their balances and payments, run on the connection's thread inside
// the caller's transaction or their own (AppDatabase::executer / transaction hand out the
// Requetes):
//   co_await db.transaction([=](Requetes &r) { return OperationsTiers::enregistrerPaiementTier(r, paiement); });
// A balance stored on the device is always the server's balance plus the unpaid part of the
// customer's credit sales waiting for upload, minus the payments waiting for upload, never below 0.
#include "data/local/local_paiement_tier.h"
#include "data/local/local_tier.h"
#include "data/local/local_vente.h"
#include "data/local/requetes.h"

#include <QHash>

namespace Kovalu::Local::OperationsTiers {

std::vector<LocalTier> getTiersByBoutique(Requetes &r, const QString &boutiqueId,
                                          const std::optional<QString> &type = std::nullopt);
std::optional<LocalTier> getTier(Requetes &r, const QString &tierId);
// The shop's account of that type and telephone (any one of them, when several share it).
std::optional<LocalTier> getTierParTelephone(Requetes &r, const QString &boutiqueId, const QString &type,
                                             const QString &telephone);
void upsertTier(Requetes &r, const LocalTiersCompanion &tier);
// An edit of the name and the telephone: a telephone left empty is stored as NULL (an upsert of
// the row's companion would keep the former number).
void modifierTier(Requetes &r, const QString &tierId, const QString &nom, const std::optional<QString> &telephone);
void ajouterDetteTier(Requetes &r, const QString &tierId, double montant);
// The loyalty counters of a customer, written as given.
void poserCompteursFidelite(Requetes &r, const QString &tierId, qint64 achats, qint64 points);
// Capped at the balance; nullopt when there was nothing to pay (nothing written).
std::optional<LocalPaiementTier> enregistrerPaiementTier(Requetes &r, LocalPaiementsTiersCompanion paiement);
std::vector<LocalPaiementTier> getPaiementsTier(Requetes &r, const QString &tierId);
qint64 rattacherPaiementsTier(Requetes &r, const QString &ancienId, const QString &nouveauId);
// The server already holds this record under its own id: the local record's sales and payments
// move to it, the local record and its incident "client" go, and the server's record is stored as
// synchronised with its balance corrected by the work still waiting. All in one transaction; the
// stored row is returned.
LocalTier rattacherTier(Requetes &r, const QString &ancienId, LocalTiersCompanion serveur);
bool tierADetteEnAttente(Requetes &r, const QString &tierId);
// The record's row and its incident, in one transaction.
void supprimerTier(Requetes &r, const QString &tierId);
// The shop's credit sales made to a customer or supplier, sent or not.
std::vector<LocalVente> getVentesACredit(Requetes &r, const QString &boutiqueId);
QHash<QString, double> ecartsSoldeEnAttente(Requetes &r, const QString &boutiqueId);
double soldeLocalDepuisServeur(Requetes &r, const QString &boutiqueId, const QString &tierId, double soldeServeur);
// The server's list of a shop (of one type, or all when `type` is empty) merged in one transaction.
// A list that may lack records (`listeComplete` false: its paging stopped early) updates and
// inserts but deletes nothing, since a row it does not hold may still be on the server.
void appliquerTiersServeur(Requetes &r, const QString &boutiqueId, std::vector<LocalTiersCompanion> tiers,
                           const std::optional<QString> &type, bool listeComplete);
std::vector<LocalPaiementTier> getPaiementsTiersNonSync(Requetes &r, const QString &boutiqueId);
void confirmerPaiementTier(Requetes &r, const QString &paiementId, std::optional<double> montantApplique,
                           std::optional<double> soldeServeur);
void abandonnerPaiementTier(Requetes &r, const QString &paiementId);

} // namespace Kovalu::Local::OperationsTiers
