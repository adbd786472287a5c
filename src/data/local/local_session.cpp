/*
 * Moves a register session between a result row, the full LocalSession and the partial
 * LocalSessionsCompanion. lire builds the full value, toCompanion turns it into a partial one, and
 * both types flatten to a ColumnMap through colonnes. The text form and the companion's equality
 * rest on that same map, so a column forgotten in colonnes disappears from them as well.
 */
#include "data/local/local_session.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

// Designated initializers must follow the declaration order of the struct, and a member left out
// would silently keep its default, such as "OUVERT" for statut. The nullable columns are read as
// optionals, so a NULL closing count stays distinct from a declared 0.0.
LocalSession LocalSession::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .utilisateurNom = l.text("utilisateur_nom"),
        .dateOuverture = l.instant("date_ouverture"),
        .dateFermeture = l.get<std::optional<QDateTime>>("date_fermeture"),
        .montantInitial = l.real("montant_initial"),
        .montantFinalDeclare = l.get<std::optional<double>>("montant_final_declare"),
        .statut = l.text("statut"),
        .synced = l.boolean("synced"),
        .remboursementsEspeces = l.get<std::optional<double>>("remboursements_especes"),
    };
}

Sql::ColumnMap LocalSession::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"utilisateur_nom"_qs, utilisateurNom);
    poserValeur(c, u"date_ouverture"_qs, dateOuverture);
    poserValeur(c, u"date_fermeture"_qs, dateFermeture);
    poserValeur(c, u"montant_initial"_qs, montantInitial);
    poserValeur(c, u"montant_final_declare"_qs, montantFinalDeclare);
    poserValeur(c, u"statut"_qs, statut);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"remboursements_especes"_qs, remboursementsEspeces);
    return c;
}

// The flag n reaches only the three nullable columns; the others are set whatever it is, even when
// they hold false or 0.0.
LocalSessionsCompanion LocalSession::toCompanion(bool n) const
{
    LocalSessionsCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.utilisateurNom = utilisateurNom;
    c.dateOuverture = dateOuverture;
    c.dateFermeture = champNullable(dateFermeture, n);
    c.montantInitial = montantInitial;
    c.montantFinalDeclare = champNullable(montantFinalDeclare, n);
    c.statut = statut;
    c.synced = synced;
    c.remboursementsEspeces = champNullable(remboursementsEspeces, n);
    return c;
}

QString LocalSession::toString() const
{
    return texteEnregistrement(u"LocalSession"_qs, Tables::localSessions(), colonnes(), false);
}

// Sets these three columns and nothing else: statut, synced and the amounts stay unset, because
// the defaults of LocalSession do not carry over to a companion.
LocalSessionsCompanion LocalSessionsCompanion::insert(QString id, QString boutiqueId, QString utilisateurNom)
{
    LocalSessionsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.utilisateurNom = std::move(utilisateurNom);
    return c;
}

// The companion's rowid is not added here, so two companions that differ only by rowid compare
// equal.
Sql::ColumnMap LocalSessionsCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"utilisateur_nom"_qs, utilisateurNom);
    c.add(u"date_ouverture"_qs, dateOuverture);
    c.add(u"date_fermeture"_qs, dateFermeture);
    c.add(u"montant_initial"_qs, montantInitial);
    c.add(u"montant_final_declare"_qs, montantFinalDeclare);
    c.add(u"statut"_qs, statut);
    c.add(u"synced"_qs, synced);
    c.add(u"remboursements_especes"_qs, remboursementsEspeces);
    return c;
}

QString LocalSessionsCompanion::toString() const
{
    return texteEnregistrement(u"LocalSessionsCompanion"_qs, Tables::localSessions(), colonnes(), true);
}

} // namespace Kovalu::Local
