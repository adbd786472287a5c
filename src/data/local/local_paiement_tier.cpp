/*
 * Converts payments against a customer's or supplier's balance between the row, the complete
 * record and the partial record used for writes. A row enters through lire(); a record leaves
 * either as a column map from colonnes() or as a companion from toCompanion(). A new payment can
 * also start from the companion's insert(), which fills the required fields and lets the caller
 * add others. Both toString() methods take their content from colonnes(), so text and writes draw
 * on the same columns.
 */
#include "data/local/local_paiement_tier.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalPaiementTier LocalPaiementTier::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .tierId = l.text("tier_id"),
        .tierNom = l.text("tier_nom"),
        .typeTiers = l.text("type_tiers"),
        .montant = l.real("montant"),
        .soldeApres = l.real("solde_apres"),
        .modePaiement = l.text("mode_paiement"),
        .sessionId = l.get<std::optional<QString>>("session_id"),
        .auteurNom = l.text("auteur_nom"),
        .datePaiement = l.instant("date_paiement"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalPaiementTier::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"tier_id"_qs, tierId);
    poserValeur(c, u"tier_nom"_qs, tierNom);
    poserValeur(c, u"type_tiers"_qs, typeTiers);
    poserValeur(c, u"montant"_qs, montant);
    poserValeur(c, u"solde_apres"_qs, soldeApres);
    poserValeur(c, u"mode_paiement"_qs, modePaiement);
    // The one nullable column here: a payment without a session gives 11 entries, one with a
    // session 12.
    poserValeur(c, u"session_id"_qs, sessionId);
    poserValeur(c, u"auteur_nom"_qs, auteurNom);
    poserValeur(c, u"date_paiement"_qs, datePaiement);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

LocalPaiementsTiersCompanion LocalPaiementTier::toCompanion(bool n) const
{
    LocalPaiementsTiersCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.tierId = tierId;
    c.tierNom = tierNom;
    c.typeTiers = typeTiers;
    c.montant = montant;
    c.soldeApres = soldeApres;
    c.modePaiement = modePaiement;
    c.sessionId = champNullable(sessionId, n);
    c.auteurNom = auteurNom;
    c.datePaiement = datePaiement;
    c.synced = synced;
    return c;
}

QString LocalPaiementTier::toString() const
{
    return texteEnregistrement(u"LocalPaiementTier"_qs, Tables::localPaiementsTiers(), colonnes(), false);
}

// Sets five of the twelve columns. The "CLIENT" default of typeTiers belongs to LocalPaiementTier,
// not to the companion, so the type stays unset here until the caller assigns it; the same goes
// for soldeApres and its 0.0.
LocalPaiementsTiersCompanion LocalPaiementsTiersCompanion::insert(QString id, QString boutiqueId, QString tierId, double montant, QString modePaiement)
{
    LocalPaiementsTiersCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.tierId = std::move(tierId);
    c.montant = std::move(montant);
    c.modePaiement = std::move(modePaiement);
    return c;
}

// Equality of two companions is decided on this map, so a column missing from the list would also
// stop counting in operator==.
Sql::ColumnMap LocalPaiementsTiersCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"tier_id"_qs, tierId);
    c.add(u"tier_nom"_qs, tierNom);
    c.add(u"type_tiers"_qs, typeTiers);
    c.add(u"montant"_qs, montant);
    c.add(u"solde_apres"_qs, soldeApres);
    c.add(u"mode_paiement"_qs, modePaiement);
    c.add(u"session_id"_qs, sessionId);
    c.add(u"auteur_nom"_qs, auteurNom);
    c.add(u"date_paiement"_qs, datePaiement);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalPaiementsTiersCompanion::toString() const
{
    return texteEnregistrement(u"LocalPaiementsTiersCompanion"_qs, Tables::localPaiementsTiers(), colonnes(), true);
}

} // namespace Kovalu::Local
