/*
 * Reads cash sessions with their sales and expenses, and closes or removes a session row. Lists of
 * a session's rows share one helper that adds the optional shop condition, while counts and totals
 * are computed by SQLite and picked up row by row. Closing writes the status text that the list of
 * closed sessions filters on.
 */
#include "data/local/sessions_caisse.h"

#include "data/local/lecture.h"
#include "data/local/tables.h"

namespace Kovalu::Local::OperationsCaisse {

namespace {

// The rows of `table` of the session, within the shop when one is given.
template <typename Ligne>
std::vector<Ligne> lignesDeSession(Requetes &r, const QString &requete, const QString &sessionId,
                                   const std::optional<QString> &boutiqueId, const QString &ordre)
{
    // The pieces are joined as text, so `requete` must end inside its WHERE clause and `ordre`
    // must begin with a space. The values follow the order of the placeholders, session first,
    // then shop.
    if (boutiqueId)
        return lister<Ligne>(r.connexion(), requete + u" AND boutique_id = ?"_qs + ordre, {sessionId, *boutiqueId});
    return lister<Ligne>(r.connexion(), requete + ordre, {sessionId});
}

} // namespace

std::optional<LocalSession> getSession(Requetes &r, const QString &sessionId, const std::optional<QString> &boutiqueId)
{
    if (boutiqueId)
        return premiere<LocalSession>(r.connexion(), u"SELECT * FROM local_sessions WHERE id = ? AND boutique_id = ?"_qs,
                                      {sessionId, *boutiqueId});
    return premiere<LocalSession>(r.connexion(), u"SELECT * FROM local_sessions WHERE id = ?"_qs, {sessionId});
}

std::vector<LocalSession> getSessionsFermees(Requetes &r, const QString &boutiqueId)
{
    // JULIANDAY compares instants rather than text: 10:00+02:00 is 08:00 UTC and so older than
    // 09:00Z, though its text sorts after it.
    return lister<LocalSession>(r.connexion(),
                                u"SELECT * FROM local_sessions WHERE boutique_id = ? AND statut = 'FERME' "
                                "ORDER BY JULIANDAY(date_ouverture) DESC, id ASC"_qs,
                                {boutiqueId});
}

std::vector<LocalVente> getVentesSession(Requetes &r, const QString &sessionId, const std::optional<QString> &boutiqueId)
{
    // Sales of the same instant are ordered by `id_local`, so the list keeps a stable order
    // between reads.
    return lignesDeSession<LocalVente>(r, u"SELECT * FROM local_ventes WHERE session_id = ?"_qs, sessionId, boutiqueId,
                                       u" ORDER BY JULIANDAY(date_vente) DESC, id_local DESC"_qs);
}

std::vector<LocalDepense> getDepensesSession(Requetes &r, const QString &sessionId,
                                             const std::optional<QString> &boutiqueId)
{
    return lignesDeSession<LocalDepense>(r, u"SELECT * FROM local_depenses WHERE session_id = ?"_qs, sessionId,
                                         boutiqueId, QString());
}

qint64 operationsEnAttente(Requetes &r, const QString &sessionId)
{
    qint64 nombre = 0;
    // The numbered ?1 lets one bound value serve the three subqueries. COUNT gives 0 when nothing
    // matches, so the sum is never null: 2 sales, 1 expense and no payment give 3.
    r.connexion().forEach(u"SELECT (SELECT COUNT(*) FROM local_ventes WHERE session_id = ?1 AND synced = 0)"
                          " + (SELECT COUNT(*) FROM local_depenses WHERE session_id = ?1 AND synced = 0)"
                          " + (SELECT COUNT(*) FROM local_paiements_tiers WHERE session_id = ?1 AND synced = 0) AS n"_qs,
                          {sessionId}, [&](const Sql::Row &ligne) { nombre = ligne.integer("n"); });
    return nombre;
}

std::vector<TotalVentesSession> totauxVentesParSession(Requetes &r, const QString &boutiqueId)
{
    std::vector<TotalVentesSession> totaux;
    // Sent and waiting sales of a session come as separate entries, for example 30 and 12, which
    // the caller adds for the full 42. A session without sales has no entry, and sales without a
    // session are left out.
    r.connexion().forEach(u"SELECT session_id, synced, TOTAL(montant_total) AS total FROM local_ventes "
                          "WHERE boutique_id = ? AND session_id IS NOT NULL GROUP BY session_id, synced"_qs,
                          {boutiqueId}, [&](const Sql::Row &ligne) {
                              totaux.push_back({.sessionId = ligne.text("session_id"),
                                                .synced = ligne.integer("synced") != 0,
                                                .total = ligne.real("total")});
                          });
    return totaux;
}

bool marquerSessionFermee(Requetes &r, const QString &sessionId, const QDateTime &dateFermeture, bool synced,
                          std::optional<double> montantFinalDeclare)
{
    LocalSessionsCompanion fermee;
    fermee.dateFermeture = std::optional(dateFermeture);
    fermee.statut = u"FERME"_qs;
    fermee.synced = synced;
    // The test is on presence, so a declared amount of 0 is written.
    if (montantFinalDeclare)
        fermee.montantFinalDeclare = montantFinalDeclare;
    // The condition is on the id alone: a session already closed is written again with the new
    // date, and the result is still true.
    return r.mettreAJour(Tables::localSessions(), fermee.colonnes(), u"id = ?"_qs, {sessionId}) != 0;
}

void supprimerSession(Requetes &r, const QString &sessionId)
{
    // The statement does not look for sales or expenses of the session; the caller must know that
    // there are none.
    r.connexion().execute(u"DELETE FROM local_sessions WHERE id = ?"_qs, {sessionId});
}

} // namespace Kovalu::Local::OperationsCaisse
