/*
 * Keeps the till's local records: sessions, expenses and the cash refunds charged to a session.
 * The functions take the `Requetes` of the running job and work through the database alone, with
 * no state of their own. Rows start unsynced, are listed for sending, then get marked; a local
 * session can also be folded into the server's. Refund totals live in the session row, where they
 * are added to or moved as a whole.
 */
#include "data/local/caisse_operations.h"

#include "data/local/lecture.h"
#include "data/local/tables.h"

namespace Kovalu::Local::OperationsCaisse {

namespace {

// Adds to the session's total and returns the number of rows changed, 0 when the id is unknown.
// `COALESCE` is needed because NULL plus a number stays NULL; rounding to two decimals stops
// binary residue building up, so 0.1 + 0.2 is stored as 0.3.
qint64 ajouterRemboursements(Requetes &r, const QString &sessionId, double montant)
{
    return r.connexion().execute(u"UPDATE local_sessions SET remboursements_especes = "
                                    "ROUND(COALESCE(remboursements_especes, 0) + ?, 2) WHERE id = ?"_qs,
                                    {montant, sessionId});
}

} // namespace

// The insertion itself gives the answer, with no lookup beforehand, so testing the id and
// recording it are one step.
bool prendreRetour(Requetes &r, const QString &idRetour)
{
    Sql::ColumnMap marque;
    marque.set(u"id_retour"_qs, idRetour);
    return r.inserer(Tables::localRetoursNotesCaisse(), marque, true) != 0;
}

// Latest opening first, which `getSessionOuverte` relies on. `JULIANDAY` orders by instant rather
// than by the date's text, and the id settles ties so that the order is stable.
std::vector<LocalSession> getSessionsOuvertes(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalSession>(r.connexion(),
                                u"SELECT * FROM local_sessions WHERE boutique_id = ? AND statut = 'OUVERT' "
                                "ORDER BY JULIANDAY(date_ouverture) DESC, id ASC"_qs,
                                {boutiqueId});
}

std::optional<LocalSession> getSessionOuverte(Requetes &r, const QString &boutiqueId)
{
    auto sessions = getSessionsOuvertes(r, boutiqueId);
    if (sessions.empty())
        return std::nullopt;
    return std::move(sessions.front());
}

// Oldest first, the reverse of the open sessions, so that a caller going through the list handles
// sessions in the order they were opened.
std::vector<LocalSession> getSessionsNonSync(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalSession>(r.connexion(),
                                u"SELECT * FROM local_sessions WHERE boutique_id = ? AND synced = 0 "
                                "ORDER BY JULIANDAY(date_ouverture) ASC, id ASC"_qs,
                                {boutiqueId});
}

void marquerSessionSync(Requetes &r, const QString &sessionId, bool siEncoreOuverte)
{
    LocalSessionsCompanion c;
    c.synced = true;
    // With `siEncoreOuverte`, the status is tested inside the update: a session closed since it
    // was sent matches no row, keeps its unsynced flag and is listed again.
    if (siEncoreOuverte)
        r.mettreAJour(Tables::localSessions(), c.colonnes(), u"id = ? AND statut = 'OUVERT'"_qs, {sessionId});
    else
        r.mettreAJour(Tables::localSessions(), c.colonnes(), u"id = ?"_qs, {sessionId});
}

void fusionnerDansSessionServeur(Requetes &r, const LocalSession &locale, const LocalSessionsCompanion &serveur,
                                 const QDateTime &maintenant)
{
    // One transaction covers the move, the server's row and the closing, so a failure cannot leave
    // the rows split between two sessions.
    r.transaction([&] {
        const QString cible = serveur.id.get();
        // Only unsynced rows change session; those already synced keep the session id they were
        // sent with.
        for (const char *table : {"local_ventes", "local_depenses", "local_paiements_tiers"}) {
            r.connexion().execute(u"UPDATE "_qs + QLatin1String(table)
                                      + u" SET session_id = ? WHERE session_id = ? AND synced = 0"_qs,
                                  {cible, locale.id});
        }
        r.upsert(Tables::localSessions(), serveur.colonnes());
        LocalSessionsCompanion fermee;
        // A closing date already recorded is kept; `maintenant` only fills a missing one.
        fermee.dateFermeture = std::optional(locale.dateFermeture.value_or(maintenant));
        fermee.statut = u"FERME"_qs;
        // Marked as synced so that `getSessionsNonSync` does not offer the merged session for
        // sending.
        fermee.synced = true;
        r.mettreAJour(Tables::localSessions(), fermee.colonnes(), u"id = ?"_qs, {locale.id});
    });
}

void upsertSession(Requetes &r, const LocalSessionsCompanion &session)
{
    r.upsert(Tables::localSessions(), session.colonnes());
}

void insertDepense(Requetes &r, const LocalDepensesCompanion &depense)
{
    r.inserer(Tables::localDepenses(), depense.colonnes());
}

std::vector<LocalDepense> getDepensesNonSync(Requetes &r, const QString &boutiqueId)
{
    return lister<LocalDepense>(r.connexion(), u"SELECT * FROM local_depenses WHERE boutique_id = ? AND synced = 0"_qs,
                                {boutiqueId});
}

void marquerDepenseSync(Requetes &r, const QString &idLocal)
{
    LocalDepensesCompanion c;
    c.synced = true;
    r.mettreAJour(Tables::localDepenses(), c.colonnes(), u"id_local = ?"_qs, {idLocal});
}

// Charges the refund to the most recently opened session and returns its id, so the caller knows
// which one holds it. A zero or negative amount, or no open session, gives `nullopt` and writes
// nothing.
std::optional<QString> noterRemboursementCaisse(Requetes &r, const QString &boutiqueId, double montant)
{
    if (montant <= 0)
        return std::nullopt;
    const auto session = getSessionOuverte(r, boutiqueId);
    if (!session)
        return std::nullopt;
    ajouterRemboursements(r, session->id, montant);
    return session->id;
}

// Moves the whole total: 15.5 on the source and 4 on the target become NULL and 19.5. A second
// call then finds 0 and does nothing.
void deplacerRemboursementsCaisse(Requetes &r, const QString &source, const QString &cible)
{
    r.transaction([&] {
        const auto session = premiere<LocalSession>(r.connexion(), u"SELECT * FROM local_sessions WHERE id = ?"_qs, {source});
        const double montant = session ? session->remboursementsEspeces.value_or(0.0) : 0.0;
        // With the same session on both sides, the amount would be added and then cleared, losing
        // the total.
        if (montant <= 0 || source == cible)
            return;
        // Without the target row the addition lands nowhere: the total must then stay where it is.
        if (ajouterRemboursements(r, cible, montant) != 1)
            return;
        LocalSessionsCompanion vide;
        // Assigning an empty optional writes NULL, whereas a field left untouched stays out of the
        // update.
        vide.remboursementsEspeces = std::optional<double>();
        r.mettreAJour(Tables::localSessions(), vide.colonnes(), u"id = ?"_qs, {source});
    });
}

std::vector<LocalPaiementTier> getPaiementsTiersSession(Requetes &r, const QString &sessionId)
{
    return lister<LocalPaiementTier>(r.connexion(), u"SELECT * FROM local_paiements_tiers WHERE session_id = ?"_qs,
                                     {sessionId});
}

PremiersPas premiersPas(Requetes &r, const QString &boutiqueId)
{
    // `LIMIT 1` stops at the first match, so the callback runs at most once; with no row, `trouve`
    // stays false.
    const auto existe = [&](const QString &sql) {
        bool trouve = false;
        r.connexion().forEach(sql, {boutiqueId}, [&](const Sql::Row &) { trouve = true; });
        return trouve;
    };
    PremiersPas pas;
    pas.produit = existe(u"SELECT 1 AS n FROM local_produits WHERE boutique_id = ? LIMIT 1"_qs);
    // Counts a session in any state, so `sessionFermee` being true implies this one is too.
    pas.session = existe(u"SELECT 1 AS n FROM local_sessions WHERE boutique_id = ? LIMIT 1"_qs);
    pas.vente = existe(u"SELECT 1 AS n FROM local_ventes WHERE boutique_id = ? LIMIT 1"_qs);
    pas.sessionFermee = existe(u"SELECT 1 AS n FROM local_sessions WHERE boutique_id = ? AND statut = 'FERME' LIMIT 1"_qs);
    return pas;
}

} // namespace Kovalu::Local::OperationsCaisse
