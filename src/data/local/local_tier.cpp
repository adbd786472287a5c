/*
 * Carries a customer or supplier between a result row, the full LocalTier and the partial
 * LocalTiersCompanion. Reading goes through lire, and writing goes through the ColumnMap that
 * either colonnes returns. toCompanion links the two types, and the text forms are built from the
 * same maps.
 */
#include "data/local/local_tier.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

// telephone is the one nullable column, so a missing number is an empty optional and not an empty
// string. The initializers must stay in the declaration order of the struct.
LocalTier LocalTier::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .nom = l.text("nom"),
        .telephone = l.get<std::optional<QString>>("telephone"),
        .typeTiers = l.text("type_tiers"),
        .soldeDu = l.real("solde_du"),
        .soldeInitial = l.real("solde_initial"),
        .fideliteAchats = l.integer("fidelite_achats"),
        .fidelitePoints = l.integer("fidelite_points"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalTier::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"telephone"_qs, telephone);
    poserValeur(c, u"type_tiers"_qs, typeTiers);
    poserValeur(c, u"solde_du"_qs, soldeDu);
    poserValeur(c, u"solde_initial"_qs, soldeInitial);
    poserValeur(c, u"fidelite_achats"_qs, fideliteAchats);
    poserValeur(c, u"fidelite_points"_qs, fidelitePoints);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

// Every column but telephone is set unconditionally, balances and loyalty counters included: a
// companion made from a row read earlier carries the old counters too. To change one column, set
// just that one on an empty companion.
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

// The arguments are taken by value and moved, so a caller passing temporaries pays for no copy.
// Balances, counters and synced stay unset.
LocalTiersCompanion LocalTiersCompanion::insert(QString id, QString boutiqueId, QString nom, QString typeTiers)
{
    LocalTiersCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    c.typeTiers = std::move(typeTiers);
    return c;
}

// rowid has no entry in the map, so it plays no part in the equality either.
Sql::ColumnMap LocalTiersCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"nom"_qs, nom);
    c.add(u"telephone"_qs, telephone);
    c.add(u"type_tiers"_qs, typeTiers);
    c.add(u"solde_du"_qs, soldeDu);
    c.add(u"solde_initial"_qs, soldeInitial);
    c.add(u"fidelite_achats"_qs, fideliteAchats);
    c.add(u"fidelite_points"_qs, fidelitePoints);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalTiersCompanion::toString() const
{
    return texteEnregistrement(u"LocalTiersCompanion"_qs, Tables::localTiers(), colonnes(), true);
}

} // namespace Kovalu::Local
