#include "data/local/local_paiement_tier.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalPaiementTier LocalPaiementTier::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .tierId = l.texte(u"tier_id"_qs),
        .tierNom = l.texte(u"tier_nom"_qs),
        .typeTiers = l.texte(u"type_tiers"_qs),
        .montant = l.reel(u"montant"_qs),
        .soldeApres = l.reel(u"solde_apres"_qs),
        .modePaiement = l.texte(u"mode_paiement"_qs),
        .sessionId = l.texteNullable(u"session_id"_qs),
        .auteurNom = l.texte(u"auteur_nom"_qs),
        .datePaiement = l.instant(u"date_paiement"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalPaiementTier::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, tierId);
    poserValeur(c, 3, tierNom);
    poserValeur(c, 4, typeTiers);
    poserValeur(c, 5, montant);
    poserValeur(c, 6, soldeApres);
    poserValeur(c, 7, modePaiement);
    poserValeur(c, 8, sessionId);
    poserValeur(c, 9, auteurNom);
    poserValeur(c, 10, datePaiement);
    poserValeur(c, 11, synced);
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

ColonnesPosees LocalPaiementsTiersCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, tierId);
    poser(c, 3, tierNom);
    poser(c, 4, typeTiers);
    poser(c, 5, montant);
    poser(c, 6, soldeApres);
    poser(c, 7, modePaiement);
    poser(c, 8, sessionId);
    poser(c, 9, auteurNom);
    poser(c, 10, datePaiement);
    poser(c, 11, synced);
    return c;
}

QString LocalPaiementsTiersCompanion::toString() const
{
    return texteEnregistrement(u"LocalPaiementsTiersCompanion"_qs, Tables::localPaiementsTiers(), colonnes(), true);
}

} // namespace Kovalu::Local
