/*
 * Converts serial-numbered items between rows, complete records and partial records. lire() reads
 * a row, colonnes() gives the columns back for a write, and toCompanion() or the companion's
 * insert() prepares a partial record in which unset fields stay out of the map. The status passes
 * through as plain text in both directions, with no check of its value.
 */
#include "data/local/local_produit_unite.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalProduitUnite LocalProduitUnite::lire(const Sql::Row &l)
{
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .numeroSerie = l.text("numero_serie"),
        .statut = l.text("statut"),
        .venteIdLocal = l.get<std::optional<QString>>("vente_id_local"),
        .dateCreation = l.instant("date_creation"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalProduitUnite::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"numero_serie"_qs, numeroSerie);
    poserValeur(c, u"statut"_qs, statut);
    // An item without a sale leaves this column out of the map, giving 7 entries instead of 8.
    poserValeur(c, u"vente_id_local"_qs, venteIdLocal);
    poserValeur(c, u"date_creation"_qs, dateCreation);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

LocalProduitUnitesCompanion LocalProduitUnite::toCompanion([[maybe_unused]] bool n) const
{
    LocalProduitUnitesCompanion c;
    c.id = id;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.numeroSerie = numeroSerie;
    c.statut = statut;
    c.venteIdLocal = champNullable(venteIdLocal, n);
    c.dateCreation = dateCreation;
    c.synced = synced;
    return c;
}

QString LocalProduitUnite::toString() const
{
    return texteEnregistrement(u"LocalProduitUnite"_qs, Tables::localProduitUnites(), colonnes(), false);
}

// statut is not set here: "DISPONIBLE" is the default of LocalProduitUnite, not of the companion.
// venteIdLocal, dateCreation and synced stay unset as well.
LocalProduitUnitesCompanion LocalProduitUnitesCompanion::insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie)
{
    LocalProduitUnitesCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.numeroSerie = std::move(numeroSerie);
    return c;
}

Sql::ColumnMap LocalProduitUnitesCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"numero_serie"_qs, numeroSerie);
    c.add(u"statut"_qs, statut);
    c.add(u"vente_id_local"_qs, venteIdLocal);
    c.add(u"date_creation"_qs, dateCreation);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalProduitUnitesCompanion::toString() const
{
    return texteEnregistrement(u"LocalProduitUnitesCompanion"_qs, Tables::localProduitUnites(), colonnes(), true);
}

} // namespace Kovalu::Local
