/*
 * Moves stock movements between table rows, complete records and partial records. lire() builds a
 * complete record from a row, and colonnes() turns it back into a map under the same column names.
 * toCompanion() copies a record into the partial form, whose own colonnes() carries just the
 * fields that were set. The column names are plain strings repeated in three lists, so a renamed
 * or added column has to be changed in each of them.
 */
#include "data/local/local_mouvements_stock.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalMouvementsStockData LocalMouvementsStockData::lire(const Sql::Row &l)
{
    // Designated initialisers must follow the declaration order of the struct, so a new field goes
    // at the same place in both.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .produitNom = l.text("produit_nom"),
        .typeMouvement = l.text("type_mouvement"),
        .quantite = l.integer("quantite"),
        .motif = l.text("motif"),
        .auteurId = l.get<std::optional<QString>>("auteur_id"),
        .auteurNom = l.text("auteur_nom"),
        .dateMouvement = l.instant("date_mouvement"),
        .synced = l.boolean("synced"),
        .unite = l.get<std::optional<QString>>("unite"),
    };
}

Sql::ColumnMap LocalMouvementsStockData::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"produit_nom"_qs, produitNom);
    poserValeur(c, u"type_mouvement"_qs, typeMouvement);
    poserValeur(c, u"quantite"_qs, quantite);
    poserValeur(c, u"motif"_qs, motif);
    // auteurId and unite are the two nullable columns; when both are empty the map holds 10
    // entries instead of 12.
    poserValeur(c, u"auteur_id"_qs, auteurId);
    poserValeur(c, u"auteur_nom"_qs, auteurNom);
    poserValeur(c, u"date_mouvement"_qs, dateMouvement);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"unite"_qs, unite);
    return c;
}

LocalMouvementsStockCompanion LocalMouvementsStockData::toCompanion([[maybe_unused]] bool n) const
{
    LocalMouvementsStockCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.produitNom = produitNom;
    c.typeMouvement = typeMouvement;
    c.quantite = quantite;
    c.motif = motif;
    // `n` is the header's nullsEnAbsence. It matters just for the two nullable fields; the other
    // ten are set whatever they hold, even a quantity of 0.
    c.auteurId = champNullable(auteurId, n);
    c.auteurNom = auteurNom;
    c.dateMouvement = dateMouvement;
    c.synced = synced;
    c.unite = champNullable(unite, n);
    return c;
}

QString LocalMouvementsStockData::toString() const
{
    return texteEnregistrement(u"LocalMouvementsStockData"_qs, Tables::localMouvementsStock(), colonnes(), false);
}

// Takes the seven values a new movement must supply and leaves produitNom, auteurId,
// dateMouvement, synced and unite unset, so the caller assigns those it knows before writing.
LocalMouvementsStockCompanion LocalMouvementsStockCompanion::insert(QString id, QString boutiqueId, QString produitId, QString typeMouvement, qint64 quantite, QString motif, QString auteurNom)
{
    LocalMouvementsStockCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.typeMouvement = std::move(typeMouvement);
    c.quantite = quantite;
    c.motif = std::move(motif);
    c.auteurNom = std::move(auteurNom);
    return c;
}

Sql::ColumnMap LocalMouvementsStockCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"produit_nom"_qs, produitNom);
    c.add(u"type_mouvement"_qs, typeMouvement);
    c.add(u"quantite"_qs, quantite);
    c.add(u"motif"_qs, motif);
    c.add(u"auteur_id"_qs, auteurId);
    c.add(u"auteur_nom"_qs, auteurNom);
    c.add(u"date_mouvement"_qs, dateMouvement);
    c.add(u"synced"_qs, synced);
    c.add(u"unite"_qs, unite);
    return c;
}

QString LocalMouvementsStockCompanion::toString() const
{
    return texteEnregistrement(u"LocalMouvementsStockCompanion"_qs, Tables::localMouvementsStock(), colonnes(), true);
}

} // namespace Kovalu::Local
