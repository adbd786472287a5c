#include "framework/sql/companion_sql.h"

#include <QStringList>

namespace Kovalu::Sql::Detail {

BoundStatement insertStatement(const Table &table, const ColumnMap &columns, InsertMode mode)
{
    BoundStatement statement{(mode == InsertMode::Plain ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO "))
                                 + table.name,
                             {}};
    if (columns.isEmpty()) {
        statement.sql += QStringLiteral(" DEFAULT VALUES");
        return statement;
    }
    QStringList names;
    QStringList marks;
    for (const auto &entry : columns.entries()) {
        names << quoteIdentifier(entry.column);
        marks << QStringLiteral("?");
        statement.args.push_back(entry.value);
    }
    statement.sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                     + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return statement;
}

BoundStatement upsertStatement(const Table &table, const ColumnMap &columns)
{
    QStringList names;
    QStringList marks;
    QStringList assignments;
    Args args;
    for (const auto &entry : columns.entries()) {
        names << quoteIdentifier(entry.column);
        marks << QStringLiteral("?");
        assignments << quoteIdentifier(entry.column) + QStringLiteral(" = excluded.") + quoteIdentifier(entry.column);
        args.push_back(entry.value);
    }
    QStringList keys;
    for (const auto &key : table.primaryKey)
        keys << quoteIdentifier(key);
    return {QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(") ON CONFLICT (")
                + keys.join(QStringLiteral(", ")) + QStringLiteral(") DO UPDATE SET ") + assignments.join(QStringLiteral(", ")),
            std::move(args)};
}

BoundStatement updateStatement(const Table &table, const ColumnMap &columns, const QString &where, const Args &whereArgs)
{
    QStringList assignments;
    Args args;
    for (const auto &entry : columns.entries()) {
        assignments << quoteIdentifier(entry.column) + QStringLiteral(" = ?");
        args.push_back(entry.value);
    }
    args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    QString sql = QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return {std::move(sql), std::move(args)};
}

BoundStatement removeStatement(const Table &table, const QString &where, const Args &whereArgs)
{
    QString sql = QStringLiteral("DELETE FROM ") + table.name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return {std::move(sql), whereArgs};
}

} // namespace Kovalu::Sql::Detail
