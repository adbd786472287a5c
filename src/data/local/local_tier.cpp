#include "data/local/local_tier.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalTier LocalTier::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .nom = l.texte(u"nom"_qs),
        .telephone = l.texteNullable(u"telephone"_qs),
        .typeTiers = l.texte(u"type_tiers"_qs),
        .soldeDu = l.reel(u"solde_du"_qs),
        .soldeInitial = l.reel(u"solde_initial"_qs),
        .fideliteAchats = l.entier(u"fidelite_achats"_qs),
        .fidelitePoints = l.entier(u"fidelite_points"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalTier::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, nom);
    poserValeur(c, 3, telephone);
    poserValeur(c, 4, typeTiers);
    poserValeur(c, 5, soldeDu);
    poserValeur(c, 6, soldeInitial);
    poserValeur(c, 7, fideliteAchats);
    poserValeur(c, 8, fidelitePoints);
    poserValeur(c, 9, synced);
    return c;
}

LocalTiersCompanion LocalTier::toCompanion(bool n) const
{
    LocalTiersCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.nom = nom;
    c.telephone = champNullable(telephone, n);
    c.typeTiers = typeTiers;
    c.soldeDu = soldeDu;
    c.soldeInitial = soldeInitial;
    c.fideliteAchats = fideliteAchats;
    c.fidelitePoints = fidelitePoints;
    c.synced = synced;
    return c;
}

QString LocalTier::toString() const
{
    return texteEnregistrement(u"LocalTier"_qs, Tables::localTiers(), colonnes(), false);
}

LocalTiersCompanion LocalTiersCompanion::insert(QString id, QString boutiqueId, QString nom, QString typeTiers)
{
    LocalTiersCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    c.typeTiers = std::move(typeTiers);
    return c;
}

ColonnesPosees LocalTiersCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, nom);
    poser(c, 3, telephone);
    poser(c, 4, typeTiers);
    poser(c, 5, soldeDu);
    poser(c, 6, soldeInitial);
    poser(c, 7, fideliteAchats);
    poser(c, 8, fidelitePoints);
    poser(c, 9, synced);
    return c;
}

QString LocalTiersCompanion::toString() const
{
    return texteEnregistrement(u"LocalTiersCompanion"_qs, Tables::localTiers(), colonnes(), true);
}

} // namespace Kovalu::Local
