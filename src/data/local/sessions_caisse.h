#pragma once

// The reads of one cash session and of a shop's sessions that the session screens and the
// closing need, and the closing of a row, run on the connection's thread (see caisse_operations.h
// for the other session operations). Features run them through `AppDatabase::lire` and
// `AppDatabase::transaction`:
//   const auto ventes = co_await db->lire([id](Requetes &r) { return OperationsCaisse::getVentesSession(r, id); });
#include "data/local/local_depense.h"
#include "data/local/local_session.h"
#include "data/local/local_vente.h"
#include "data/local/requetes.h"

#include <optional>
#include <vector>

namespace Kovalu::Local::OperationsCaisse {

// The row whatever its shop, or only within `boutiqueId` when one is given.
std::optional<LocalSession> getSession(Requetes &r, const QString &sessionId,
                                       const std::optional<QString> &boutiqueId = std::nullopt);
// Closed sessions of the shop, newest opening first (then id ascending).
std::vector<LocalSession> getSessionsFermees(Requetes &r, const QString &boutiqueId);
// The session's sales, newest sale first; only the shop's when `boutiqueId` is given.
std::vector<LocalVente> getVentesSession(Requetes &r, const QString &sessionId,
                                         const std::optional<QString> &boutiqueId = std::nullopt);
std::vector<LocalDepense> getDepensesSession(Requetes &r, const QString &sessionId,
                                             const std::optional<QString> &boutiqueId = std::nullopt);
// The session's sales, expenses and customer or supplier payments still waiting for upload.
qint64 operationsEnAttente(Requetes &r, const QString &sessionId);

// The shop's sales total of each session, split by whether the server has the sales.
struct TotalVentesSession {
    QString sessionId;
    bool synced = false;
    double total = 0;
    bool operator==(const TotalVentesSession &) const = default;
};
std::vector<TotalVentesSession> totauxVentesParSession(Requetes &r, const QString &boutiqueId);

// Closes the row in one update, other columns untouched; without `montantFinalDeclare` the
// declared amount is left as it is. False when no row has that identifier.
bool marquerSessionFermee(Requetes &r, const QString &sessionId, const QDateTime &dateFermeture, bool synced,
                          std::optional<double> montantFinalDeclare);

// Removes the row of a session nothing was recorded in yet (an opening the server refused).
void supprimerSession(Requetes &r, const QString &sessionId);

} // namespace Kovalu::Local::OperationsCaisse
