/*
 * Carries catalogue products between rows of the products table, complete records and partial
 * records. lire() and LocalProduit::colonnes() are the two directions of the complete form and
 * must agree on the 19 column names. toCompanion() yields a partial record with the ordinary
 * fields set, while LocalProduitsCompanion::insert() starts one from the bare minimum. The
 * companion's colonnes() then reduces either to the columns that are set, which is also what its
 * equality and its text rely on.
 */
#include "data/local/local_produit.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalProduit LocalProduit::lire(const Sql::Row &l)
{
    // Every field is given here, so the struct's defaults, such as an alert level of 5 or synced =
    // true, never stand in for a value of the row. The order must stay that of the struct, as C++
    // requires for designated initialisers.
    return {
        .id = l.text("id"),
        .boutiqueId = l.text("boutique_id"),
        .categorieId = l.get<std::optional<QString>>("categorie_id"),
        .nom = l.text("nom"),
        .prixAchatMoyen = l.real("prix_achat_moyen"),
        .prixVenteSuggere = l.real("prix_vente_suggere"),
        .prixGrossiste = l.get<std::optional<double>>("prix_grossiste"),
        .prixRevendeur = l.get<std::optional<double>>("prix_revendeur"),
        .stockActuel = l.integer("stock_actuel"),
        .stockAlerte = l.integer("stock_alerte"),
        .imageUrl = l.get<std::optional<QString>>("image_url"),
        .codeBarre = l.get<std::optional<QString>>("code_barre"),
        .gereParSerie = l.boolean("gere_par_serie"),
        .suiviStock = l.boolean("suivi_stock"),
        .synced = l.boolean("synced"),
        .updatedAt = l.instant("updated_at"),
        .modeleId = l.get<std::optional<QString>>("modele_id"),
        .variante = l.get<std::optional<QString>>("variante"),
        .unite = l.get<std::optional<QString>>("unite"),
    };
}

Sql::ColumnMap LocalProduit::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"id"_qs, id);
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    // Eight columns are nullable: the category, the wholesale and reseller prices, the image, the
    // bar code, the model, the variant and the unit. With all of them empty the map holds 11
    // entries out of 19.
    poserValeur(c, u"categorie_id"_qs, categorieId);
    poserValeur(c, u"nom"_qs, nom);
    poserValeur(c, u"prix_achat_moyen"_qs, prixAchatMoyen);
    poserValeur(c, u"prix_vente_suggere"_qs, prixVenteSuggere);
    // An empty optional price is not the same as 0: an empty one leaves no entry, while a price of
    // 0.0 is written as such.
    poserValeur(c, u"prix_grossiste"_qs, prixGrossiste);
    poserValeur(c, u"prix_revendeur"_qs, prixRevendeur);
    poserValeur(c, u"stock_actuel"_qs, stockActuel);
    poserValeur(c, u"stock_alerte"_qs, stockAlerte);
    poserValeur(c, u"image_url"_qs, imageUrl);
    poserValeur(c, u"code_barre"_qs, codeBarre);
    poserValeur(c, u"gere_par_serie"_qs, gereParSerie);
    poserValeur(c, u"suivi_stock"_qs, suiviStock);
    poserValeur(c, u"synced"_qs, synced);
    poserValeur(c, u"updated_at"_qs, updatedAt);
    poserValeur(c, u"modele_id"_qs, modeleId);
    poserValeur(c, u"variante"_qs, variante);
    poserValeur(c, u"unite"_qs, unite);
    return c;
}

// Sets all eleven non-nullable fields, including stockActuel. To change a single column, start
// from an empty companion instead, or the write will also carry the stock and prices this copy
// held.
LocalProduitsCompanion LocalProduit::toCompanion([[maybe_unused]] bool n) const
{
    return {
        .id = id,
        .boutiqueId = boutiqueId,
        .categorieId = champNullable(categorieId, n),
        .nom = nom,
        .prixAchatMoyen = prixAchatMoyen,
        .prixVenteSuggere = prixVenteSuggere,
        .prixGrossiste = champNullable(prixGrossiste, n),
        .prixRevendeur = champNullable(prixRevendeur, n),
        .stockActuel = stockActuel,
        .stockAlerte = stockAlerte,
        .imageUrl = champNullable(imageUrl, n),
        .codeBarre = champNullable(codeBarre, n),
        .gereParSerie = gereParSerie,
        .suiviStock = suiviStock,
        .synced = synced,
        .updatedAt = updatedAt,
        .modeleId = champNullable(modeleId, n),
        .variante = champNullable(variante, n),
        .unite = champNullable(unite, n),
        .rowid = {},
    };
}

QString LocalProduit::toString() const
{
    return texteEnregistrement(u"LocalProduit"_qs, Tables::localProduits(), colonnes(), false);
}

// Only the three required columns are set; the other 16, among them prices, stock and updatedAt,
// remain unset until the caller assigns them.
LocalProduitsCompanion LocalProduitsCompanion::insert(QString id, QString boutiqueId, QString nom)
{
    LocalProduitsCompanion c;
    c.id = std::move(id);
    c.boutiqueId = std::move(boutiqueId);
    c.nom = std::move(nom);
    return c;
}

// g++ 12 sees the optional reals copied into the map as maybe uninitialised (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
Sql::ColumnMap LocalProduitsCompanion::colonnes() const
{
    // Example: a companion with just id and stockActuel = 12 set gives a map of two entries, id
    // and stock_actuel, and says nothing about the price or the name.
    Sql::ColumnMap c;
    c.add(u"id"_qs, id);
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"categorie_id"_qs, categorieId);
    c.add(u"nom"_qs, nom);
    c.add(u"prix_achat_moyen"_qs, prixAchatMoyen);
    c.add(u"prix_vente_suggere"_qs, prixVenteSuggere);
    c.add(u"prix_grossiste"_qs, prixGrossiste);
    c.add(u"prix_revendeur"_qs, prixRevendeur);
    c.add(u"stock_actuel"_qs, stockActuel);
    c.add(u"stock_alerte"_qs, stockAlerte);
    c.add(u"image_url"_qs, imageUrl);
    c.add(u"code_barre"_qs, codeBarre);
    c.add(u"gere_par_serie"_qs, gereParSerie);
    c.add(u"suivi_stock"_qs, suiviStock);
    c.add(u"synced"_qs, synced);
    c.add(u"updated_at"_qs, updatedAt);
    c.add(u"modele_id"_qs, modeleId);
    c.add(u"variante"_qs, variante);
    c.add(u"unite"_qs, unite);
    return c;
}
#pragma GCC diagnostic pop

QString LocalProduitsCompanion::toString() const
{
    return texteEnregistrement(u"LocalProduitsCompanion"_qs, Tables::localProduits(), colonnes(), true);
}

} // namespace Kovalu::Local
