#pragma once

// Creation and step-by-step upgrade of the schema when a file is opened. A new file (user_version
// 0) gets the 20 tables at once; an older file runs, for N = 2 … 28, step N when its version is
// below N. A step creates a table with its present definition ("IF NOT EXISTS") or adds a column
// unless the table has it, so an upgrade that stopped half-way completes at the next opening;
// user_version is stored only once every step has run.
//
// A file written by a newer application (version above 28) is refused with ErreurBase and left
// as it is, as is a file that is not a database: nothing is ever deleted or overwritten.
#include "data/local/executeur.h"

#include <vector>

namespace Kovalu::Local::Migrations {

inline constexpr int kVersion = 28;

struct Action {
    QString table;
    QString colonne; // empty: create the table
};

struct Etape {
    int version;
    std::vector<Action> actions;
};

// The 27 upgrade steps, 2 to 28, in order.
const std::vector<Etape> &etapes();

void preparer(Executeur &executeur);
// Runs the steps above `depuis`, without storing the version.
void mettreAJour(Executeur &executeur, int depuis);
// Adds `colonne` of `table` (by its present definition) unless the table has it already.
void ajouterColonne(Executeur &executeur, const QString &table, const QString &colonne);

} // namespace Kovalu::Local::Migrations
