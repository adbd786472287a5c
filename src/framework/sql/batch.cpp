/*
 * Queues writes as closures that own their SQL, filters and values, then replays them on one
 * connection in the order they were added. runOn opens no transaction itself: a step that throws
 * ends the replay, and the steps already run stay done unless the caller's transaction undoes
 * them.
 */
#include "framework/sql/batch.h"

#include "framework/sql/connection.h"

namespace Kovalu::Sql {

Batch &Batch::execute(QString sql, Args args)
{
    _steps.push_back([sql = std::move(sql), args = std::move(args)](Connection &c) { c.execute(sql, args); });
    return *this;
}

Batch &Batch::insert(const Table &table, ColumnMap columns, InsertMode mode)
{
    // The table is captured by reference, here and in the other companion writes, so it must
    // outlive the batch.
    _steps.push_back([&table, columns = std::move(columns), mode](Connection &c) { c.insert(table, columns, mode); });
    return *this;
}

Batch &Batch::upsert(const Table &table, ColumnMap columns)
{
    _steps.push_back([&table, columns = std::move(columns)](Connection &c) { c.upsert(table, columns); });
    return *this;
}

Batch &Batch::update(const Table &table, ColumnMap columns, QString where, Args whereArgs)
{
    _steps.push_back([&table, columns = std::move(columns), where = std::move(where),
                      whereArgs = std::move(whereArgs)](Connection &c) { c.update(table, columns, where, whereArgs); });
    return *this;
}

Batch &Batch::remove(const Table &table, QString where, Args whereArgs)
{
    _steps.push_back([&table, where = std::move(where), whereArgs = std::move(whereArgs)](Connection &c) {
        c.remove(table, where, whereArgs);
    });
    return *this;
}

void Batch::runOn(Connection &connection) const
{
    for (const auto &step : _steps)
        step(connection);
}

} // namespace Kovalu::Sql
