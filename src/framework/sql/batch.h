#pragma once

// Writes collected to run in order in one transaction (or in the running one): bulk merges.
//   Sql::Batch batch;
//   for (const auto &p : produits) batch.upsert(kProduits, p.columns());
//   co_await db.batch(std::move(batch));
#include "framework/sql/companion_sql.h"

#include <functional>
#include <vector>

namespace Kovalu::Sql {

class Connection;

class Batch {
public:
    Batch &execute(QString sql, Args args = {});
    Batch &insert(const Table &table, ColumnMap columns, InsertMode mode = InsertMode::Plain);
    Batch &upsert(const Table &table, ColumnMap columns);
    Batch &update(const Table &table, ColumnMap columns, QString where = {}, Args whereArgs = {});
    Batch &remove(const Table &table, QString where = {}, Args whereArgs = {});

    bool isEmpty() const { return _steps.empty(); }
    void runOn(Connection &connection) const;

private:
    std::vector<std::function<void(Connection &)>> _steps;
};

} // namespace Kovalu::Sql
