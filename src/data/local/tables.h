#pragma once

// The tables of the local database as stored in every file: names, columns in their fixed order,
// types, defaults and keys. These are the contract with files written by earlier versions of the
// application: never reorder, retype or rename a column; read columns by name.
#include "data/local/table_schema.h"

#include <vector>

namespace Kovalu::Local::Tables {

const TableDef &localProduits();
const TableDef &localVentes();
const TableDef &localLignesVente();
const TableDef &localMouvementsStock();
const TableDef &localProduitUnites();
const TableDef &localSyncIncidents();
const TableDef &localUnitesASupprimer();

// The tables this build defines, in registration order (the order of creation on a new file).
const std::vector<const TableDef *> &registered();
// Whether a table of that name is part of the schema (other tables are added by later work).
bool isRegistered(const QString &name);

} // namespace Kovalu::Local::Tables
