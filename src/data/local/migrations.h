#pragma once

// Creation and step-by-step upgrade of the schema when a file is opened. A new file (user_version
// 0) gets the 21 tables at once; an older file runs, for N = 2 … 29, step N when its version is
// below N. A step creates a table with its present definition ("IF NOT EXISTS") or adds a column
// unless the table has it, so an upgrade that stopped half-way completes at the next opening;
// user_version is stored only once every step has run.
//
// A file written by a newer application (version above 29) is refused and left as it is, as is a
// damaged file or one that is not a database: nothing is ever deleted or overwritten. The SQL
// layer refuses them before writing anything; the schema gives the refusal its French message.
#include "framework/sql/schema.h"

#include <QString>

#include <vector>

namespace Kovalu::Sql {
class Connection;
class Error;
}

namespace Kovalu::Local::Migrations {

inline constexpr int kVersion = 29;

struct Action {
    QString table;
    QString colonne; // empty: create the table
};

struct Etape {
    int version;
    std::vector<Action> actions;
};

// The 28 upgrade steps, 2 to 29, in order.
const std::vector<Etape> &etapes();

// Version 29: creation of the 21 tables in registration order, the steps, the two indexes.
Sql::Schema schema();
// The French error in place of the SQL layer's refusal of a file (Sql::Schema::refused): an
// Sql::Error for a newer file, an Sql::CorruptError for a file that is damaged or not a
// database; each says that the file was left unchanged and what to do.
void refuser(const Sql::Error &refus);

} // namespace Kovalu::Local::Migrations
