#include "data/local/schema_locale.h"

#include "data/local/tables.h"

namespace Kovalu::Local::Schema {

void ajouterColonne(Executeur &e, const QString &table, const QString &definitionColonne, const QString &nom)
{
    bool presente = false;
    e.selectionner(u"PRAGMA table_info("_qs + table + u')', {},
                   [&](const LecteurLigne &l) { presente = presente || l.texte(u"name"_qs) == nom; });
    if (!presente)
        e.executer(u"ALTER TABLE "_qs + table + u" ADD COLUMN "_qs + definitionColonne + u';', {});
}

void preparer(Executeur &e)
{
    qint64 version = 0;
    e.selectionner(u"PRAGMA user_version"_qs, {}, [&](const LecteurLigne &l) { version = l.entier(u"user_version"_qs); });
    if (version != kVersion) {
        for (const TableDef *table : Tables::registered())
            e.executer(table->createSql(), {});
        if (version != 0) {
            for (const TableDef *table : Tables::registered()) {
                for (const ColumnDef &colonne : table->columns)
                    ajouterColonne(e, table->name, colonne.definition(), colonne.name);
            }
        }
        e.executer(u"PRAGMA user_version = "_qs + QString::number(kVersion), {});
    }
    // The checkout's barcode lookup must not scan a large catalogue. An index changes no column
    // and every version of the application opens a file that has one.
    e.executer(u"CREATE INDEX IF NOT EXISTS idx_local_produits_code_barre ON local_produits (boutique_id, code_barre)"_qs,
               {});
    // The live catalogue of a shop is read in name order after every product write.
    e.executer(u"CREATE INDEX IF NOT EXISTS idx_local_produits_nom ON local_produits (boutique_id, nom)"_qs, {});
}

} // namespace Kovalu::Local::Schema
