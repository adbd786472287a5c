#pragma once

// The statements that write a companion's set columns (see table.h). The names come from the
// table's definition, never from data. A write's shape (its table, which of its columns are set,
// the kind of write and, for an update, its filter) decides the SQL text, so Connection builds
// and prepares that text once per shape and then only binds the values, in order.
#include "framework/sql/sql_value.h"
#include "framework/sql/table.h"

#include <QString>

#include <optional>

namespace Kovalu::Sql {

enum class InsertMode { Plain, OrIgnore };

namespace Detail {

enum class WriteKind : quint8 { Insert, InsertOrIgnore, Upsert, Update };

// Bit i: the table's column i is set.
using ColumnSet = quint64;

// The set columns of `values` as a ColumnSet, after the checks of Table::verify: nullopt when
// they fail it, or when a set cannot tell the columns (one unknown, repeated or out of the
// table's order, a table past 64 columns): then the write goes the long way, verify first.
std::optional<ColumnSet> matchColumns(const Table &table, const ColumnMap &values, Write write);

// The SQL text of a write setting `names` (in that order) of `table`; `where` for an update
// (SQL with ? placeholders, empty for every row).
QString writeSql(const Table &table, const QStringList &names, WriteKind kind, const QString &where = {});
QStringList columnNames(const Table &table, ColumnSet set);
QStringList columnNames(const ColumnMap &values);

QString removeSql(const Table &table, const QString &where);

} // namespace Detail
} // namespace Kovalu::Sql
