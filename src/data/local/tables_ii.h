#pragma once

// The tables of customers and suppliers, cash sessions, receipts, categories, packaging levels,
// inventory counts and the restaurant, as stored in every file: names, columns in their fixed
// order, types, defaults and keys. Like the tables of tables.h they are a contract with files
// written by earlier versions: never reorder, retype or rename a column.
#include "data/local/table_schema.h"

#include <vector>

namespace Kovalu::Local::Tables {

const TableDef &localCategories();
const TableDef &localDepenses();
const TableDef &localSessions();
const TableDef &localTiers();
const TableDef &localRecuConfigs();
const TableDef &localComptagesInventaire();
const TableDef &localPaiementsTiers();
const TableDef &localTablesResto();
const TableDef &localCommandesTable();
const TableDef &localLignesCommande();
const TableDef &localGroupesOptions();
const TableDef &localEpuises();
const TableDef &localConditionnements();

// All 20 tables in registration order: the order of creation on a new file, of the emptying of
// the training file and of the forgetting of a shop.
const std::vector<const TableDef *> &schemaComplet();

} // namespace Kovalu::Local::Tables
