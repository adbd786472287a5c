#pragma once

// Cash sessions, cash-outs, the refund total of a drawer and the payments of a session, run on
// the connection's thread (see tiers_operations.h for how AppDatabase hands out the Requetes).
#include "data/local/local_depense.h"
#include "data/local/local_paiement_tier.h"
#include "data/local/local_session.h"
#include "data/local/requetes.h"

namespace Kovalu::Local::OperationsCaisse {

// Newest opening first (compared as moments, whatever the stored offset), then id ascending.
std::vector<LocalSession> getSessionsOuvertes(Requetes &r, const QString &boutiqueId);
std::optional<LocalSession> getSessionOuverte(Requetes &r, const QString &boutiqueId);
// The sessions waiting for the server, oldest opening first.
std::vector<LocalSession> getSessionsNonSync(Requetes &r, const QString &boutiqueId);
// With `siEncoreOuverte`, only while the session is still open: a close made meanwhile waits.
void marquerSessionSync(Requetes &r, const QString &sessionId, bool siEncoreOuverte = false);
// In one transaction: the waiting sales, expenses and payments of `locale` move to the server's
// session `serveur` (stored as synchronised), and `locale` ends closed and synchronised, at its
// own closing time or `maintenant`.
void fusionnerDansSessionServeur(Requetes &r, const LocalSession &locale, const LocalSessionsCompanion &serveur,
                                 const QDateTime &maintenant);
void upsertSession(Requetes &r, const LocalSessionsCompanion &session);
void insertDepense(Requetes &r, const LocalDepensesCompanion &depense);
std::vector<LocalDepense> getDepensesNonSync(Requetes &r, const QString &boutiqueId);
void marquerDepenseSync(Requetes &r, const QString &idLocal);
// The id of the session credited, or nullopt when the amount is not positive or no session is open.
std::optional<QString> noterRemboursementCaisse(Requetes &r, const QString &boutiqueId, double montant);
// Inside the caller's transaction: takes the return `idRetour` for this database file, false when
// it was taken already; a rolled-back transaction gives it back. Its refund and restock are then
// counted once whatever the process, the retries or the taps.
bool prendreRetour(Requetes &r, const QString &idRetour);
// Moves the refund total of `source` to `cible`, in one transaction; the source keeps its total
// when the target session is not stored.
void deplacerRemboursementsCaisse(Requetes &r, const QString &source, const QString &cible);
std::vector<LocalPaiementTier> getPaiementsTiersSession(Requetes &r, const QString &sessionId);

// What a shop has done so far on this device, each read as "is there one row": a product, a cash
// session in any state, a sale, a closed cash session.
struct PremiersPas {
    bool produit = false;
    bool session = false;
    bool vente = false;
    bool sessionFermee = false;
    bool operator==(const PremiersPas &) const = default;
};
PremiersPas premiersPas(Requetes &r, const QString &boutiqueId);

} // namespace Kovalu::Local::OperationsCaisse
