/*
 * Reads a floor-plan table from a result row and flattens it back into columns; there is no
 * partial form, so both directions carry all six fields.
 */
#include "data/local/local_table_resto.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

// synced comes from the row here; the struct's default of true applies to values built without it.
LocalTableResto LocalTableResto::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .nom = l.text("nom"),
        .zone = l.text("zone"),
        .ordre = l.integer("ordre"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalTableResto::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"zone"_qs, zone);
    poserValeur(c, u"ordre"_qs, ordre);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

QString LocalTableResto::toString() const
{
    return texteEnregistrement(u"LocalTableResto"_qs, Tables::localTablesResto(), colonnes(), false);
}

} // namespace Kovalu::Local
