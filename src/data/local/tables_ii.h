#pragma once

// The tables of customers and suppliers, cash sessions, receipts, categories, packaging levels,
// inventory counts and the restaurant, as stored in every file: names, columns in their fixed
// order, types, defaults and keys. Like the tables of tables.h they are a contract with files
// written by earlier versions: never reorder, retype or rename a column.
#include "framework/sql/table.h"

#include <vector>

namespace Kovalu::Local::Tables {

const Sql::Table &localCategories();
const Sql::Table &localDepenses();
const Sql::Table &localSessions();
const Sql::Table &localTiers();
const Sql::Table &localRecuConfigs();
const Sql::Table &localComptagesInventaire();
const Sql::Table &localPaiementsTiers();
const Sql::Table &localTablesResto();
const Sql::Table &localCommandesTable();
const Sql::Table &localLignesCommande();
const Sql::Table &localGroupesOptions();
const Sql::Table &localEpuises();
const Sql::Table &localConditionnements();

// All 20 tables in registration order: the order of creation on a new file, of the emptying of
// the training file and of the forgetting of a shop.
const std::vector<const Sql::Table *> &schemaComplet();

} // namespace Kovalu::Local::Tables
