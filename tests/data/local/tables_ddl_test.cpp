// The CREATE TABLE text of the local tables, character for character: files made by earlier
// versions hold this text in sqlite_master, and a new file must get the same.
#include "data/local/tables.h"

#include <gtest/gtest.h>

namespace Tables = Kovalu::Local::Tables;

// Each comparison is on the whole string, so column order, spacing, quoting, defaults and CHECK
// clauses all count: a harmless reordering in the generator fails here. Three tables are compared
// in full and a fourth by its beginning, for its autoincrement key.
TEST(TablesDdl, CreateTextIsTheStoredForm)
{
    struct Cas {
        const Kovalu::Sql::Table &table;
        QString texte;
    };
    // The rows differ in shape: many columns with nullable, literal and expression defaults, then
    // a key of three columns, then a single column without default. Column names are quoted in
    // their definitions but bare inside the key clause, and both forms must stay.
    const Cas cas[] = {
        {Tables::localProduits(),
         u"CREATE TABLE IF NOT EXISTS local_produits (\"id\" TEXT NOT NULL, \"boutique_id\" TEXT NOT NULL, "
         "\"categorie_id\" TEXT NULL, \"nom\" TEXT NOT NULL, \"prix_achat_moyen\" REAL NOT NULL DEFAULT 0.0, "
         "\"prix_vente_suggere\" REAL NOT NULL DEFAULT 0.0, \"prix_grossiste\" REAL NULL, \"prix_revendeur\" REAL NULL, "
         "\"stock_actuel\" INTEGER NOT NULL DEFAULT 0, \"stock_alerte\" INTEGER NOT NULL DEFAULT 5, \"image_url\" TEXT NULL, "
         "\"code_barre\" TEXT NULL, \"gere_par_serie\" INTEGER NOT NULL DEFAULT 0 CHECK (\"gere_par_serie\" IN (0, 1)), "
         "\"suivi_stock\" INTEGER NOT NULL DEFAULT 1 CHECK (\"suivi_stock\" IN (0, 1)), "
         "\"synced\" INTEGER NOT NULL DEFAULT 1 CHECK (\"synced\" IN (0, 1)), "
         "\"updated_at\" TEXT NOT NULL DEFAULT (CURRENT_TIMESTAMP), \"modele_id\" TEXT NULL, \"variante\" TEXT NULL, "
         "\"unite\" TEXT NULL, PRIMARY KEY (id))"_qs},
        {Tables::localEpuises(),
         u"CREATE TABLE IF NOT EXISTS local_epuises (\"boutique_id\" TEXT NOT NULL, \"produit_id\" TEXT NOT NULL, "
         "\"jour\" TEXT NOT NULL, \"epuise\" INTEGER NOT NULL DEFAULT 1 CHECK (\"epuise\" IN (0, 1)), "
         "\"synced\" INTEGER NOT NULL DEFAULT 1 CHECK (\"synced\" IN (0, 1)), PRIMARY KEY (boutique_id, produit_id, jour))"_qs},
        {Tables::localRetoursNotesCaisse(),
         u"CREATE TABLE IF NOT EXISTS local_retours_notes_caisse (\"id_retour\" TEXT NOT NULL, PRIMARY KEY (id_retour))"_qs},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(c.table.createSql(), c.texte) << c.table.name.toStdString();

    // An autoincrement key is declared by its column, with no key clause after the columns.
    const QString lignes = Tables::localLignesVente().createSql();
    // Only the beginning is compared, up to prix_vendu_reel, so a change to a later column of this
    // table does not fail here.
    EXPECT_TRUE(lignes.startsWith(u"CREATE TABLE IF NOT EXISTS local_lignes_vente (\"id\" INTEGER NOT NULL PRIMARY KEY "
                                  "AUTOINCREMENT, \"vente_id_local\" TEXT NOT NULL REFERENCES local_ventes (id_local) ON DELETE "
                                  "CASCADE, \"produit_id\" TEXT NULL, \"quantite\" INTEGER NOT NULL DEFAULT 1, "
                                  "\"prix_vendu_reel\" REAL NOT NULL, "_qs))
        << lignes.toStdString();
    // The leading comma matters: the column itself contains NOT NULL PRIMARY KEY, which a plain
    // search would find. SQLite refuses a table that declares two primary keys.
    EXPECT_FALSE(lignes.contains(u", PRIMARY KEY"_qs));
}
