/*
 * Converts a cash-out between its table row, a full record and a companion of optionally set
 * columns. Reading goes from the row through lire to the record; writing goes through the column
 * map of either form. The record is keyed by id_local, and its synced flag travels with it through
 * every conversion.
 */
#include "data/local/local_depense.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalDepense LocalDepense::lire(const Sql::Row &l)
{
    // The session and the category may be missing and are read as optionals; the amount, reason
    // and date are read as required values.
    return {
        .idLocal = l.text("id_local"),
        .boutiqueId = l.text("boutique_id"),
        .sessionId = l.get<std::optional<QString>>("session_id"),
        .montant = l.real("montant"),
        .motif = l.text("motif"),
        .categorie = l.get<std::optional<QString>>("categorie"),
        .dateTransaction = l.instant("date_transaction"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalDepense::colonnes() const
{
    // synced is written even when false, so writing a whole record also overwrites the upload
    // state of the row with the one the record holds.
    Sql::ColumnMap c;
    poserValeur(c, u"id_local"_qs, idLocal);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"session_id"_qs, sessionId);
    poserValeur(c, u"montant"_qs, montant);
    poserValeur(c, u"motif"_qs, motif);
    poserValeur(c, u"categorie"_qs, categorie);
    poserValeur(c, u"date_transaction"_qs, dateTransaction);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

LocalDepensesCompanion LocalDepense::toCompanion(bool n) const
{
    // Copies the date and the upload flag as they stand, so a companion made from an old record
    // does not get a new date.
    LocalDepensesCompanion c;
    c.idLocal = idLocal;
    c.boutiqueId = boutiqueId;
    c.sessionId = champNullable(sessionId, n);
    c.montant = montant;
    c.motif = motif;
    c.categorie = champNullable(categorie, n);
    c.dateTransaction = dateTransaction;
    c.synced = synced;
    return c;
}

QString LocalDepense::toString() const
{
    return texteEnregistrement(u"LocalDepense"_qs, Tables::localDepenses(), colonnes(), false);
}

LocalDepensesCompanion LocalDepensesCompanion::insert(QString idLocal, QString boutiqueId, double montant, QString motif)
{
    // Neither the date nor synced is set here. A result with an amount of 1500 and a reason has
    // four columns in its map: id_local, boutique_id, montant and motif.
    LocalDepensesCompanion c;
    c.idLocal = std::move(idLocal);
    c.boutiqueId = std::move(boutiqueId);
    c.montant = std::move(montant);
    c.motif = std::move(motif);
    return c;
}

Sql::ColumnMap LocalDepensesCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id_local"_qs, idLocal);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"session_id"_qs, sessionId);
    c.add(u"montant"_qs, montant);
    c.add(u"motif"_qs, motif);
    c.add(u"categorie"_qs, categorie);
    c.add(u"date_transaction"_qs, dateTransaction);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalDepensesCompanion::toString() const
{
    return texteEnregistrement(u"LocalDepensesCompanion"_qs, Tables::localDepenses(), colonnes(), true);
}

} // namespace Kovalu::Local
