/*
 * Converts an inventory count between its three forms: a full row, a partial row in which fields
 * may be unset, and the column map that the writes take. A row read by lire() can become a
 * companion through toCompanion(), whose colonnes() then feeds the write. The column names are
 * repeated in the reading and in both maps, so renaming one means changing all of them together
 * with the table.
 */
#include "data/local/comptage_inventaire.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

// The query must return all these columns. The designated initialisers have to follow the order in
// which the struct declares its fields.
ComptageInventaire ComptageInventaire::lire(const Sql::Row &l)
{
    return {
        .boutiqueId = l.text("boutique_id"),
        .produitId = l.text("produit_id"),
        .inventaireIdLocal = l.text("inventaire_id_local"),
        .quantiteComptee = l.integer("quantite_comptee"),
        .stockTheorique = l.integer("stock_theorique"),
        .compteLe = l.instant("compte_le"),
    };
}

Sql::ColumnMap ComptageInventaire::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"produit_id"_qs, produitId);
    poserValeur(c, u"inventaire_id_local"_qs, inventaireIdLocal);
    poserValeur(c, u"quantite_comptee"_qs, quantiteComptee);
    poserValeur(c, u"stock_theorique"_qs, stockTheorique);
    poserValeur(c, u"compte_le"_qs, compteLe);
    return c;
}

// The argument has no effect because no field of this row is nullable: every one is set.
LocalComptagesInventaireCompanion ComptageInventaire::toCompanion([[maybe_unused]] bool n) const
{
    LocalComptagesInventaireCompanion c;
    c.boutiqueId = boutiqueId;
    c.produitId = produitId;
    c.inventaireIdLocal = inventaireIdLocal;
    c.quantiteComptee = quantiteComptee;
    c.stockTheorique = stockTheorique;
    c.compteLe = compteLe;
    return c;
}

QString ComptageInventaire::toString() const
{
    return texteEnregistrement(u"ComptageInventaire"_qs, Tables::localComptagesInventaire(), colonnes(), false);
}

// Leaves `compteLe` unset; a caller that wants a given moment sets it on the result.
LocalComptagesInventaireCompanion LocalComptagesInventaireCompanion::insert(QString boutiqueId, QString produitId, QString inventaireIdLocal, qint64 quantiteComptee, qint64 stockTheorique)
{
    LocalComptagesInventaireCompanion c;
    c.boutiqueId = std::move(boutiqueId);
    c.produitId = std::move(produitId);
    c.inventaireIdLocal = std::move(inventaireIdLocal);
    c.quantiteComptee = std::move(quantiteComptee);
    c.stockTheorique = std::move(stockTheorique);
    return c;
}

Sql::ColumnMap LocalComptagesInventaireCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"produit_id"_qs, produitId);
    c.add(u"inventaire_id_local"_qs, inventaireIdLocal);
    c.add(u"quantite_comptee"_qs, quantiteComptee);
    c.add(u"stock_theorique"_qs, stockTheorique);
    c.add(u"compte_le"_qs, compteLe);
    return c;
}

QString LocalComptagesInventaireCompanion::toString() const
{
    return texteEnregistrement(u"LocalComptagesInventaireCompanion"_qs, Tables::localComptagesInventaire(), colonnes(), true);
}

} // namespace Kovalu::Local
