/*
 * Reads a menu option group from its row and turns it back into a column map for writing. There is
 * no companion, so a change to one field means writing the whole record again.
 */
#include "data/local/local_groupe_options.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalGroupeOptions LocalGroupeOptions::lire(const Sql::Row &l)
{
    // The two JSON columns are kept as raw text: nothing is parsed here, so malformed JSON would
    // pass through unnoticed to whoever decodes it.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .nom = l.text("nom"),
        .choixMin = l.integer("choix_min"),
        .choixMax = l.integer("choix_max"),
        .optionsJson = l.text("options_json"),
        .produitIdsJson = l.text("produit_ids_json"),
        .ordre = l.integer("ordre"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalGroupeOptions::colonnes() const
{
    // No field is optional, so the map has all nine columns, synced included.
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"choix_min"_qs, choixMin);
    poserValeur(c, u"choix_max"_qs, choixMax);
    poserValeur(c, u"options_json"_qs, optionsJson);
    poserValeur(c, u"produit_ids_json"_qs, produitIdsJson);
    poserValeur(c, u"ordre"_qs, ordre);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

QString LocalGroupeOptions::toString() const
{
    return texteEnregistrement(u"LocalGroupeOptions"_qs, Tables::localGroupesOptions(), colonnes(), false);
}

} // namespace Kovalu::Local
