#pragma once

// The tables of the local database as stored in every file: names, columns in their fixed order,
// types, defaults and keys. These are the contract with files written by earlier versions of the
// application: never reorder, retype or rename a column; read columns by name.
#include "framework/sql/table.h"

#include <vector>

namespace Kovalu::Local::Tables {

const Sql::Table &localProduits();
const Sql::Table &localVentes();
const Sql::Table &localLignesVente();
const Sql::Table &localMouvementsStock();
const Sql::Table &localProduitUnites();
const Sql::Table &localSyncIncidents();
const Sql::Table &localUnitesASupprimer();

// Whether a table of that name is part of the schema.
bool isRegistered(const QString &name);

} // namespace Kovalu::Local::Tables
