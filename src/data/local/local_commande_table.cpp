#include "data/local/local_commande_table.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalCommandeTable LocalCommandeTable::lire(const LecteurLigne &l)
{
    return {
        .id = l.texte(u"id"_qs),
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .tableId = l.texteNullable(u"table_id"_qs),
        .type = l.texte(u"type"_qs),
        .nomClient = l.texteNullable(u"nom_client"_qs),
        .telephoneClient = l.texteNullable(u"telephone_client"_qs),
        .adresseLivraison = l.texteNullable(u"adresse_livraison"_qs),
        .couverts = l.entier(u"couverts"_qs),
        .statut = l.texte(u"statut"_qs),
        .serveurNom = l.texte(u"serveur_nom"_qs),
        .ouverteLe = l.instant(u"ouverte_le"_qs),
        .fermeeLe = l.instantNullable(u"fermee_le"_qs),
        .venteIdLocal = l.texteNullable(u"vente_id_local"_qs),
        .rev = l.entier(u"rev"_qs),
        .synced = l.booleen(u"synced"_qs),
        .remiseType = l.texteNullable(u"remise_type"_qs),
        .remiseValeur = l.reel(u"remise_valeur"_qs),
        .remiseMotif = l.texte(u"remise_motif"_qs),
        .pourboire = l.reel(u"pourboire"_qs),
        .paiementsJson = l.texte(u"paiements_json"_qs),
    };
}

ColonnesPosees LocalCommandeTable::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, id);
    poserValeur(c, 1, boutiqueId);
    poserValeur(c, 2, tableId);
    poserValeur(c, 3, type);
    poserValeur(c, 4, nomClient);
    poserValeur(c, 5, telephoneClient);
    poserValeur(c, 6, adresseLivraison);
    poserValeur(c, 7, couverts);
    poserValeur(c, 8, statut);
    poserValeur(c, 9, serveurNom);
    poserValeur(c, 10, ouverteLe);
    poserValeur(c, 11, fermeeLe);
    poserValeur(c, 12, venteIdLocal);
    poserValeur(c, 13, rev);
    poserValeur(c, 14, synced);
    poserValeur(c, 15, remiseType);
    poserValeur(c, 16, remiseValeur);
    poserValeur(c, 17, remiseMotif);
    poserValeur(c, 18, pourboire);
    poserValeur(c, 19, paiementsJson);
    return c;
}

LocalCommandesTableCompanion LocalCommandeTable::toCompanion(bool n) const
{
    LocalCommandesTableCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.tableId = champNullable(tableId, n);
    c.type = type;
    c.nomClient = champNullable(nomClient, n);
    c.telephoneClient = champNullable(telephoneClient, n);
    c.adresseLivraison = champNullable(adresseLivraison, n);
    c.couverts = couverts;
    c.statut = statut;
    c.serveurNom = serveurNom;
    c.ouverteLe = ouverteLe;
    c.fermeeLe = champNullable(fermeeLe, n);
    c.venteIdLocal = champNullable(venteIdLocal, n);
    c.rev = rev;
    c.synced = synced;
    c.remiseType = champNullable(remiseType, n);
    c.remiseValeur = remiseValeur;
    c.remiseMotif = remiseMotif;
    c.pourboire = pourboire;
    c.paiementsJson = paiementsJson;
    return c;
}

QString LocalCommandeTable::toString() const
{
    return texteEnregistrement(u"LocalCommandeTable"_qs, Tables::localCommandesTable(), colonnes(), false);
}

LocalCommandesTableCompanion LocalCommandesTableCompanion::insert(QString id, QString boutiqueId, QDateTime ouverteLe)
{
    LocalCommandesTableCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.ouverteLe = std::move(ouverteLe);
    return c;
}

ColonnesPosees LocalCommandesTableCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, id);
    poser(c, 1, boutiqueId);
    poser(c, 2, tableId);
    poser(c, 3, type);
    poser(c, 4, nomClient);
    poser(c, 5, telephoneClient);
    poser(c, 6, adresseLivraison);
    poser(c, 7, couverts);
    poser(c, 8, statut);
    poser(c, 9, serveurNom);
    poser(c, 10, ouverteLe);
    poser(c, 11, fermeeLe);
    poser(c, 12, venteIdLocal);
    poser(c, 13, rev);
    poser(c, 14, synced);
    poser(c, 15, remiseType);
    poser(c, 16, remiseValeur);
    poser(c, 17, remiseMotif);
    poser(c, 18, pourboire);
    poser(c, 19, paiementsJson);
    return c;
}

QString LocalCommandesTableCompanion::toString() const
{
    return texteEnregistrement(u"LocalCommandesTableCompanion"_qs, Tables::localCommandesTable(), colonnes(), true);
}

} // namespace Kovalu::Local
