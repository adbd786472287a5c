/*
 * Turns a companion's set columns into a bit set and into the text of the statement that writes
 * them. matchColumns checks the values and gives the set, columnNames turns a set or a map back
 * into names, and writeSql puts one placeholder per name. Placeholders are filled by position, so
 * values must be bound in the order of the names, an update's filter values last.
 */
#include "framework/sql/companion_sql.h"

#include <QStringList>

namespace Kovalu::Sql::Detail {

namespace {

constexpr size_t kSetWidth = sizeof(ColumnSet) * 8;

QString joined(const QStringList &names, const QString &format)
{
    QStringList parts;
    parts.reserve(names.size());
    // Not arg(): the "?" of the placeholders holds no %1, and arg() warns about it at every shape.
    for (const auto &name : names)
        parts << QString(format).replace(QStringLiteral("%1"), quoteIdentifier(name));
    return parts.join(QStringLiteral(", "));
}

// "?, ?, ?": apart from the names, since "?" is no place marker of QString::arg.
QString placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

} // namespace

// With columns id, name, price and values for id and price, bits 0 and 2 give 5, provided name
// accepts being left out. Given price then id, the search for id starts past the end and the
// answer is nullopt.
std::optional<ColumnSet> matchColumns(const Table &table, const ColumnMap &values, Write write)
{
    const auto &columns = table.columns;
    if (columns.size() > kSetWidth)
        return std::nullopt;
    ColumnSet set = 0;
    size_t next = 0;
    for (const auto &entry : values.entries()) {
        // Companions list their columns in the table's order: the search goes on from the last one.
        size_t i = next;
        while (i < columns.size() && columns[i].name != entry.column)
            ++i;
        if (i == columns.size())
            return std::nullopt;
        if (!columns[i].accepts(&entry.value, write))
            return std::nullopt;
        set |= ColumnSet(1) << i;
        next = i + 1;
    }
    // Columns left unset are asked too, with a null value: a required one missing fails the match.
    for (size_t i = 0; i < columns.size(); ++i)
        if (!(set & ColumnSet(1) << i) && !columns[i].accepts(nullptr, write))
            return std::nullopt;
    return set;
}

QStringList columnNames(const Table &table, ColumnSet set)
{
    QStringList names;
    for (size_t i = 0; i < table.columns.size() && i < kSetWidth; ++i)
        if (set & ColumnSet(1) << i)
            names << table.columns[i].name;
    return names;
}

QStringList columnNames(const ColumnMap &values)
{
    QStringList names;
    for (const auto &entry : values.entries())
        names << entry.column;
    return names;
}

QString writeSql(const Table &table, const QStringList &names, WriteKind kind, const QString &where)
{
    switch (kind) {
    case WriteKind::Insert:
    case WriteKind::InsertOrIgnore: {
        QString sql = (kind == WriteKind::Insert ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO "))
                      + table.name;
        // SQLite has no empty column list, so a row with nothing set needs this form.
        if (names.isEmpty())
            return sql + QStringLiteral(" DEFAULT VALUES");
        return sql + QStringLiteral(" (") + joined(names, QStringLiteral("%1")) + QStringLiteral(") VALUES (")
               + placeholders(names.size()) + QLatin1Char(')');
    }
    // Columns not named keep their values in a row that already exists.
    case WriteKind::Upsert:
        // On a primary-key clash, overwrites exactly the set columns.
        return QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + joined(names, QStringLiteral("%1"))
               + QStringLiteral(") VALUES (") + placeholders(names.size()) + QStringLiteral(") ON CONFLICT (")
               + joined(table.primaryKey, QStringLiteral("%1")) + QStringLiteral(") DO UPDATE SET ")
               + joined(names, QStringLiteral("%1 = excluded.%1"));
    case WriteKind::Update: {
        QString sql = QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET ") + joined(names, QStringLiteral("%1 = ?"));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where;
        return sql;
    }
    }
    return {};
}

QString removeSql(const Table &table, const QString &where)
{
    QString sql = QStringLiteral("DELETE FROM ") + table.name;
    // Without a filter the statement deletes every row.
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return sql;
}

} // namespace Kovalu::Sql::Detail
