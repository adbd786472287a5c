/*
 * Turns the declarative description of a table into CREATE TABLE text and checks partial rows
 * against it before they are written. TableDef::createSql joins the text each ColumnDef produces
 * and adds the primary key, while verifier and texteEnregistrement walk the same column list to
 * validate or print a row. A partial row refers to columns by their index, so the order of
 * TableDef::columns is shared by every function that receives one.
 */
#include "data/local/table_schema.h"

#include "data/local/donnees_invalides.h"

namespace Kovalu::Local {

namespace {

QString sqlType(ColumnType type)
{
    // Booleans share INTEGER, and instants share TEXT, so the declared type alone cannot tell them
    // apart in the database.
    switch (type) {
    case ColumnType::Integer:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnType::Real:
        return QStringLiteral("REAL");
    case ColumnType::Text:
    case ColumnType::Instant:
        return QStringLiteral("TEXT");
    }
    return {};
}

// Null is tested first because a null QVariant can still carry a type, and a null date would
// otherwise print as empty text.
QString valeurTexte(const QVariant &valeur)
{
    if (valeur.isNull())
        return QStringLiteral("null");
    if (valeur.typeId() == QMetaType::QDateTime)
        return valeur.toDateTime().toString(Qt::ISODateWithMs);
    if (valeur.typeId() == QMetaType::Bool)
        return valeur.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return valeur.toString();
}

} // namespace

// A required boolean "synced" with default 0 gives: "synced" INTEGER NOT NULL DEFAULT 0 CHECK
// ("synced" IN (0, 1)).
QString ColumnDef::definition() const
{
    QString sql = u'"' + name + u'"' + u' ' + sqlType(type) + (nullable ? u" NULL"_qs : u" NOT NULL"_qs);
    if (!defaultSql.isEmpty())
        sql += u" DEFAULT "_qs + defaultSql;
    if (autoIncrement)
        sql += u" PRIMARY KEY AUTOINCREMENT"_qs;
    if (type == ColumnType::Boolean)
        sql += u" CHECK (\""_qs + name + u"\" IN (0, 1))"_qs;
    if (!constraint.isEmpty())
        sql += u' ' + constraint;
    return sql;
}

int TableDef::indexOf(const QString &column) const
{
    for (int i = 0; i < int(columns.size()); ++i) {
        if (columns[i].name == column)
            return i;
    }
    return -1;
}

QString TableDef::createSql() const
{
    QStringList definitions;
    bool cleAuto = false;
    for (const ColumnDef &column : columns) {
        definitions << column.definition();
        cleAuto = cleAuto || column.autoIncrement;
    }
    QString sql = u"CREATE TABLE IF NOT EXISTS "_qs + name + u" ("_qs + definitions.join(u", "_qs);
    // An auto-increment column already carries PRIMARY KEY in its own definition, and SQLite
    // rejects a table with two primary keys.
    if (!cleAuto)
        sql += u", PRIMARY KEY ("_qs + primaryKey.join(u", "_qs) + u')';
    return sql + u");"_qs;
}

// Collects every fault before throwing, so one message names them all. Indices in colonnes must
// lie within table.columns. An explicit null in a NOT NULL column is refused even when the column
// has a default, since a default applies just to an omitted column.
void verifier(const TableDef &table, const ColonnesPosees &colonnes, bool insertion, const QString &texteLigne)
{
    QStringList fautes;
    std::vector<bool> posee(table.columns.size(), false);
    for (const auto &[index, valeur] : colonnes) {
        posee[index] = true;
        const ColumnDef &column = table.columns[index];
        if (valeur.isNull() && !column.nullable)
            fautes << column.field + u": valeur vide pour une colonne qui ne peut pas être NULL"_qs;
    }
    // An update may leave any column out, so absence is checked for inserts alone.
    if (insertion) {
        for (size_t i = 0; i < table.columns.size(); ++i) {
            if (!posee[i] && table.columns[i].requiredOnInsert())
                fautes << table.columns[i].field + u": valeur requise absente"_qs;
        }
    }
    if (!fautes.isEmpty())
        throw DonneesInvalides(u"Données invalides pour "_qs + texteLigne + u" : "_qs + fautes.join(u"; "_qs));
}

// Goes through the table's columns rather than the row's, so unset fields are printed too:
// "absent" for a partial row, "null" for a full one.
QString texteEnregistrement(const QString &nom, const TableDef &table, const ColonnesPosees &colonnes, bool partiel)
{
    QStringList champs;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const auto trouve = std::find_if(colonnes.begin(), colonnes.end(),
                                         [i](const auto &colonne) { return colonne.first == int(i); });
        QString valeur;
        if (trouve != colonnes.end())
            valeur = valeurTexte(trouve->second);
        else
            valeur = partiel ? u"absent"_qs : u"null"_qs;
        champs << table.columns[i].field + u": "_qs + valeur;
    }
    return nom + u'(' + champs.join(u", "_qs) + u')';
}

} // namespace Kovalu::Local
