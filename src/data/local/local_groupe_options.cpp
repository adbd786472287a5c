#include "data/local/local_groupe_options.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalGroupeOptions LocalGroupeOptions::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .choixMin = l.entier(u"choix_min"_qs),
        .choixMax = l.entier(u"choix_max"_qs),
        .optionsJson = l.texte(u"options_json"_qs),
        .produitIdsJson = l.texte(u"produit_ids_json"_qs),
        .ordre = l.entier(u"ordre"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalGroupeOptions::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, nom);
    poserValeur(c, 3, choixMin);
    poserValeur(c, 4, choixMax);
    poserValeur(c, 5, optionsJson);
    poserValeur(c, 6, produitIdsJson);
    poserValeur(c, 7, ordre);
    poserValeur(c, 8, synced);
    return c;
}

QString LocalGroupeOptions::toString() const
{
    return texteEnregistrement(u"LocalGroupeOptions"_qs, Tables::localGroupesOptions(), colonnes(), false);
}

} // namespace Kovalu::Local
