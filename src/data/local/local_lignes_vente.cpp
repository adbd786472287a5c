/*
 * Moves a sale line between its table row, a full record and a companion of optionally set
 * columns. lire builds the record, toCompanion copies it field by field, and both forms produce a
 * column map under the same names. The line is tied to its sale by vente_id_local and keeps the
 * names of the lot and packaging beside their ids.
 */
#include "data/local/local_lignes_vente.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalLignesVenteData LocalLignesVenteData::lire(const Sql::Row &l)
{
    // Here id is an integer, while the sale, product, lot and packaging are referred to by text.
    // Each nullable column is read on its own, so an id may be present without its name, and code
    // using the record should test the one it needs.
    return {
        .id = l.integer("id"),
        .venteIdLocal = l.text("vente_id_local"),
        .produitId = l.get<std::optional<QString>>("produit_id"),
        .quantite = l.integer("quantite"),
        .prixVenduReel = l.real("prix_vendu_reel"),
        .margeCalculee = l.real("marge_calculee"),
        .lotId = l.get<std::optional<QString>>("lot_id"),
        .lotNom = l.get<std::optional<QString>>("lot_nom"),
        .numeroSerie = l.get<std::optional<QString>>("numero_serie"),
        .conditionnementId = l.get<std::optional<QString>>("conditionnement_id"),
        .conditionnementNom = l.get<std::optional<QString>>("conditionnement_nom"),
        .facteur = l.integer("facteur"),
        .unite = l.get<std::optional<QString>>("unite"),
    };
}

Sql::ColumnMap LocalLignesVenteData::colonnes() const
{
    // The margin is written as stored in the record and is not worked out again from price and
    // quantity, so code that changes either of them must also update margeCalculee.
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"vente_id_local"_qs, venteIdLocal);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"quantite"_qs, quantite);
    poserValeur(c, u"prix_vendu_reel"_qs, prixVenduReel);
    poserValeur(c, u"marge_calculee"_qs, margeCalculee);
    poserValeur(c, u"lot_id"_qs, lotId);
    poserValeur(c, u"lot_nom"_qs, lotNom);
    poserValeur(c, u"numero_serie"_qs, numeroSerie);
    poserValeur(c, u"conditionnement_id"_qs, conditionnementId);
    poserValeur(c, u"conditionnement_nom"_qs, conditionnementNom);
    poserValeur(c, u"facteur"_qs, facteur);
    poserValeur(c, u"unite"_qs, unite);
    return c;
}

LocalLignesVenteCompanion LocalLignesVenteData::toCompanion([[maybe_unused]] bool n) const
{
    // The row id is copied too, so the companion still names the existing line. A companion for a
    // new line should come from insert, which leaves id unset.
    LocalLignesVenteCompanion c;
    c.id = id;
    c.venteIdLocal = venteIdLocal;
    c.produitId = champNullable(produitId, n);
    c.quantite = quantite;
    c.prixVenduReel = prixVenduReel;
    c.margeCalculee = margeCalculee;
    c.lotId = champNullable(lotId, n);
    c.lotNom = champNullable(lotNom, n);
    c.numeroSerie = champNullable(numeroSerie, n);
    c.conditionnementId = champNullable(conditionnementId, n);
    c.conditionnementNom = champNullable(conditionnementNom, n);
    c.facteur = facteur;
    c.unite = champNullable(unite, n);
    return c;
}

QString LocalLignesVenteData::toString() const
{
    return texteEnregistrement(u"LocalLignesVenteData"_qs, Tables::localLignesVente(), colonnes(), false);
}

LocalLignesVenteCompanion LocalLignesVenteCompanion::insert(QString venteIdLocal, double prixVenduReel)
{
    // Only the sale and the price are set, giving a map of two columns. The quantity, the margin
    // and facteur are absent until the caller assigns them.
    LocalLignesVenteCompanion c;
    c.venteIdLocal = std::move(venteIdLocal);
    c.prixVenduReel = prixVenduReel;
    return c;
}

Sql::ColumnMap LocalLignesVenteCompanion::colonnes() const
{
    // An unset id is left out of the map instead of being sent as 0, which keeps a new line
    // distinct from one whose id is known.
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"vente_id_local"_qs, venteIdLocal);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"quantite"_qs, quantite);
    c.add(u"prix_vendu_reel"_qs, prixVenduReel);
    c.add(u"marge_calculee"_qs, margeCalculee);
    c.add(u"lot_id"_qs, lotId);
    c.add(u"lot_nom"_qs, lotNom);
    c.add(u"numero_serie"_qs, numeroSerie);
    c.add(u"conditionnement_id"_qs, conditionnementId);
    c.add(u"conditionnement_nom"_qs, conditionnementNom);
    c.add(u"facteur"_qs, facteur);
    c.add(u"unite"_qs, unite);
    return c;
}

QString LocalLignesVenteCompanion::toString() const
{
    // Uses the companion's own map, so the text reflects the columns that a write would carry.
    return texteEnregistrement(u"LocalLignesVenteCompanion"_qs, Tables::localLignesVente(), colonnes(), true);
}

} // namespace Kovalu::Local
