#pragma once

// The statements that write a companion's set columns (see table.h): SQL text with a placeholder
// for each value, and the values to bind, in order. The names come from the table's definition,
// never from data. Connection verifies the columns against the table, then runs these.
#include "framework/sql/sql_value.h"
#include "framework/sql/table.h"

#include <QString>

namespace Kovalu::Sql {

enum class InsertMode { Plain, OrIgnore };

namespace Detail {

struct BoundStatement {
    QString sql;
    Args args;
};

BoundStatement insertStatement(const Table &table, const ColumnMap &columns, InsertMode mode);
// On a primary-key clash, overwrites exactly the set columns.
BoundStatement upsertStatement(const Table &table, const ColumnMap &columns);
// `where`: SQL with ? placeholders for `whereArgs`; empty for every row.
BoundStatement updateStatement(const Table &table, const ColumnMap &columns, const QString &where, const Args &whereArgs);
BoundStatement removeStatement(const Table &table, const QString &where, const Args &whereArgs);

} // namespace Detail
} // namespace Kovalu::Sql
