#include "data/local/local_table_resto.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalTableResto LocalTableResto::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .zone = l.texte(u"zone"_qs),
        .ordre = l.entier(u"ordre"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalTableResto::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, nom);
    poserValeur(c, 3, zone);
    poserValeur(c, 4, ordre);
    poserValeur(c, 5, synced);
    return c;
}

QString LocalTableResto::toString() const
{
    return texteEnregistrement(u"LocalTableResto"_qs, Tables::localTablesResto(), colonnes(), false);
}

} // namespace Kovalu::Local
