/*
 * Moves a restaurant order between its database row and two C++ forms: the full record, where
 * every field has a value, and the companion, where each column may be left unset. A row enters
 * through lire; a column map leaves through colonnes on either form, and toCompanion turns the
 * first form into the second. Both toString methods build on the same maps. The column names are
 * plain strings repeated in lire and in both colonnes methods, so a new or renamed column has to
 * be changed in all of them, and in toCompanion for the field itself.
 */
#include "data/local/local_commande_table.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalCommandeTable LocalCommandeTable::lire(const Sql::Row &l)
{
    // Designated initialisers must follow the declaration order of the struct, or the code does
    // not compile. Each field is named here, so the defaults in the struct, such as "SUR_PLACE"
    // and "OUVERTE", play no part in a row that is read. Nullable columns go through get with an
    // optional type, which keeps a missing value apart from an empty text.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .tableId = l.get<std::optional<QString>>("table_id"),
        .type = l.text("type"),
        .nomClient = l.get<std::optional<QString>>("nom_client"),
        .telephoneClient = l.get<std::optional<QString>>("telephone_client"),
        .adresseLivraison = l.get<std::optional<QString>>("adresse_livraison"),
        .couverts = l.integer("couverts"),
        .statut = l.text("statut"),
        .serveurNom = l.text("serveur_nom"),
        .ouverteLe = l.instant("ouverte_le"),
        .fermeeLe = l.get<std::optional<QDateTime>>("fermee_le"),
        .venteIdLocal = l.get<std::optional<QString>>("vente_id_local"),
        .rev = l.integer("rev"),
        .synced = l.boolean("synced"),
        .remiseType = l.get<std::optional<QString>>("remise_type"),
        .remiseValeur = l.real("remise_valeur"),
        .remiseMotif = l.text("remise_motif"),
        .pourboire = l.real("pourboire"),
        .paiementsJson = l.text("paiements_json"),
    };
}

Sql::ColumnMap LocalCommandeTable::colonnes() const
{
    // Zeros, false and empty texts are still values and go into the map; just an empty optional is
    // left out. An order without a discount thus gives remise_valeur 0.0 but no remise_type entry.
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"table_id"_qs, tableId);
    poserValeur(c, u"type"_qs, type);
    poserValeur(c, u"nom_client"_qs, nomClient);
    poserValeur(c, u"telephone_client"_qs, telephoneClient);
    poserValeur(c, u"adresse_livraison"_qs, adresseLivraison);
    poserValeur(c, u"couverts"_qs, couverts);
    poserValeur(c, u"statut"_qs, statut);
    poserValeur(c, u"serveur_nom"_qs, serveurNom);
    poserValeur(c, u"ouverte_le"_qs, ouverteLe);
    poserValeur(c, u"fermee_le"_qs, fermeeLe);
    poserValeur(c, u"vente_id_local"_qs, venteIdLocal);
    poserValeur(c, u"rev"_qs, rev);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"remise_type"_qs, remiseType);
    poserValeur(c, u"remise_valeur"_qs, remiseValeur);
    poserValeur(c, u"remise_motif"_qs, remiseMotif);
    poserValeur(c, u"pourboire"_qs, pourboire);
    poserValeur(c, u"paiements_json"_qs, paiementsJson);
    return c;
}

LocalCommandesTableCompanion LocalCommandeTable::toCompanion(bool n) const
{
    // The flag n matters for the optional fields alone, through champNullable. The other fields
    // are set for either value of n, so the companion of a full record carries its rev and synced
    // as well.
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
    // Takes the three values an order cannot do without and leaves the rest unset. The struct
    // defaults of LocalCommandeTable are not copied in, so type, statut and rev stay absent until
    // the caller sets them.
    LocalCommandesTableCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.ouverteLe = std::move(ouverteLe);
    return c;
}

Sql::ColumnMap LocalCommandesTableCompanion::colonnes() const
{
    // The map stands for the set columns, and operator== compares these maps. A column missing
    // from this list would be lost from writes and ignored by equality too.
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"table_id"_qs, tableId);
    c.add(u"type"_qs, type);
    c.add(u"nom_client"_qs, nomClient);
    c.add(u"telephone_client"_qs, telephoneClient);
    c.add(u"adresse_livraison"_qs, adresseLivraison);
    c.add(u"couverts"_qs, couverts);
    c.add(u"statut"_qs, statut);
    c.add(u"serveur_nom"_qs, serveurNom);
    c.add(u"ouverte_le"_qs, ouverteLe);
    c.add(u"fermee_le"_qs, fermeeLe);
    c.add(u"vente_id_local"_qs, venteIdLocal);
    c.add(u"rev"_qs, rev);
    c.add(u"synced"_qs, synced);
    c.add(u"remise_type"_qs, remiseType);
    c.add(u"remise_valeur"_qs, remiseValeur);
    c.add(u"remise_motif"_qs, remiseMotif);
    c.add(u"pourboire"_qs, pourboire);
    c.add(u"paiements_json"_qs, paiementsJson);
    return c;
}

QString LocalCommandesTableCompanion::toString() const
{
    return texteEnregistrement(u"LocalCommandesTableCompanion"_qs, Tables::localCommandesTable(), colonnes(), true);
}

} // namespace Kovalu::Local
