/*
 * Builds the SQL text of table definitions and checks a record's values against them. createSql()
 * joins the columns' definition() texts and adds a key clause when no column declared the key
 * itself; verify() matches columns and values in both directions and throws once with every
 * failure found.
 */
#include "framework/sql/table.h"

#include "framework/sql/sql_error.h"

namespace Kovalu::Sql {

// Null means the column was not set, which differs from set to NULL. The first entry wins if a
// column was added twice, and the pointer holds only until the map is changed.
const SqlValue *ColumnMap::find(const QString &column) const
{
    for (const auto &entry : _entries)
        if (entry.column == column)
            return &entry.value;
    return nullptr;
}

QString ColumnMap::toString() const
{
    QStringList parts;
    for (const auto &entry : _entries)
        parts << entry.column + QStringLiteral(": ") + entry.value.toDebugString();
    return parts.join(QStringLiteral(", "));
}

QString quoteIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString Column::definition() const
{
    // Indexed by ColumnType, so the order must follow the enum: Boolean is 3 and is stored as
    // INTEGER, Instant is 4 and is stored as TEXT.
    static constexpr const char *kTypes[] = {"INTEGER", "REAL", "TEXT", "INTEGER", "TEXT"};
    QString sql = quoteIdentifier(name) + QLatin1Char(' ') + QLatin1String(kTypes[int(type)])
                  + (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (autoincrement)
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    if (!defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ")
               + (defaultSql == kCurrentTimestamp ? QLatin1Char('(') + defaultSql + QLatin1Char(')') : defaultSql);
    // A boolean `synced` with default 1 gives: "synced" INTEGER NOT NULL DEFAULT 1 CHECK ("synced"
    // IN (0, 1)).
    if (type == ColumnType::Boolean)
        sql += QStringLiteral(" CHECK (%1 IN (0, 1))").arg(quoteIdentifier(name));
    if (!constraints.isEmpty())
        sql += QLatin1Char(' ') + constraints;
    return sql;
}

const Column *Table::column(const QString &columnName) const
{
    for (const auto &c : columns)
        if (c.name == columnName)
            return &c;
    return nullptr;
}

QString Table::createSql() const
{
    QStringList parts;
    bool keyDeclared = false;
    for (const auto &c : columns) {
        parts << c.definition();
        keyDeclared = keyDeclared || c.autoincrement;
    }
    QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + name + QStringLiteral(" (") + parts.join(QStringLiteral(", "));
    // SQLite refuses a second PRIMARY KEY, so the clause is left out once an autoincrement column
    // has declared it.
    if (!keyDeclared && !primaryKey.isEmpty()) {
        // Key names bare, as files made by earlier versions store this text in sqlite_master.
        sql += QStringLiteral(", PRIMARY KEY (") + primaryKey.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return sql + QLatin1Char(')');
}

void Table::verify(const ColumnMap &values, Write write) const
{
    QStringList failures;
    for (const auto &c : columns) {
        const SqlValue *value = values.find(c.name);
        if (!c.accepts(value, write))
            failures << c.field
                            + (value ? QStringLiteral(": an empty value for a column that cannot hold NULL")
                                     : QStringLiteral(": a required value is missing"));
    }
    for (const auto &entry : values.entries())
        if (!column(entry.column))
            failures << entry.column + QStringLiteral(": no such column in ") + name;
    // The three-argument arg() substitutes in one pass, so a %2 or %3 inside a value is kept as
    // text.
    if (!failures.isEmpty())
        throw InvalidDataError(QStringLiteral("Invalid data for %1(%2): %3")
                                   .arg(name, values.toString(), failures.join(QStringLiteral("; "))));
}

} // namespace Kovalu::Sql
