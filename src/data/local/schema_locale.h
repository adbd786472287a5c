#pragma once

// Creation and upgrade of the schema when a file is opened: a new file (user_version 0) gets
// every registered table; an older file gets its missing tables and columns, each added with its
// present definition and default, so an upgrade that stopped half-way completes at the next
// opening; then user_version is set to the current version.
#include "data/local/executeur.h"

namespace Kovalu::Local::Schema {

inline constexpr int kVersion = 28;

void preparer(Executeur &executeur);
// Adds `colonne` to `table` unless the table has it already.
void ajouterColonne(Executeur &executeur, const QString &table, const QString &definitionColonne, const QString &nom);

} // namespace Kovalu::Local::Schema
