#pragma once

// Table definitions and the column maps of companion records: what Connection::insert, upsert and
// update write, and what is verified before any SQL runs.
//   const Sql::Table kProduits{QStringLiteral("local_produits"), {
//       {.name = u"id"_s, .field = u"id"_s, .type = Sql::ColumnType::Text},
//       {.name = u"synced"_s, .field = u"synced"_s, .type = Sql::ColumnType::Boolean, .defaultSql = u"1"_s},
//       {.name = u"updated_at"_s, .field = u"updatedAt"_s, .type = Sql::ColumnType::Instant,
//        .defaultSql = Sql::kCurrentTimestamp}}, {u"id"_s}};
//   Sql::ColumnMap columns() const { return Sql::ColumnMap().add("id", id).add("synced", synced); }
#include "framework/sql/sql_value.h"
#include "framework/sql/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Kovalu::Sql {

// The set columns of a companion record, in column order.
class ColumnMap {
public:
    struct Entry {
        QString column;
        SqlValue value;
    };

    template <typename T>
    ColumnMap &add(const QString &column, const Value<T> &value)
    {
        if (value.isSet())
            set(column, SqlValue(value.get()));
        return *this;
    }
    ColumnMap &set(const QString &column, SqlValue value)
    {
        _entries.emplace_back(Entry{column, std::move(value)});
        return *this;
    }

    const std::vector<Entry> &entries() const { return _entries; }
    bool isEmpty() const { return _entries.empty(); }
    const SqlValue *find(const QString &column) const;
    // "column: value, ..." for error messages.
    QString toString() const;

    bool operator==(const ColumnMap &) const = default;

private:
    std::vector<Entry> _entries;
};

enum class ColumnType { Integer, Real, Text, Boolean, Instant };

enum class Write { Insert, Update };

// SQLite's CURRENT_TIMESTAMP default; written in parentheses in CREATE TABLE.
inline const QString kCurrentTimestamp = QStringLiteral("CURRENT_TIMESTAMP");

struct Column {
    QString name{};  // SQL name, snake_case
    QString field{}; // the record's field name, camelCase, for error messages
    ColumnType type = ColumnType::Text;
    bool nullable = false;
    QString defaultSql{};  // a constant as SQL text, or kCurrentTimestamp; empty for none
    QString constraints{}; // extra SQL after the definition (a boolean gets its CHECK by itself)
    bool autoincrement = false;

    bool requiredOnInsert() const { return !nullable && defaultSql.isEmpty() && !autoincrement; }
    // Whether a write may give this column `value`; nullptr: the write leaves the column unset.
    bool accepts(const SqlValue *value, Write write) const
    {
        return value ? !(value->isNull() && !nullable) : !(write == Write::Insert && requiredOnInsert());
    }
    // As in CREATE TABLE and ALTER TABLE ... ADD COLUMN.
    QString definition() const;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;

    const Column *column(const QString &name) const;
    QString createSql() const; // CREATE TABLE IF NOT EXISTS ...
    // Throws InvalidDataError naming every failing field (by its camelCase name) and the values.
    void verify(const ColumnMap &columns, Write write) const;
};

// "name" with embedded quotes doubled: for identifiers that come from code, never from data.
QString quoteIdentifier(const QString &name);

} // namespace Kovalu::Sql
