#pragma once

// The 21 tables of the local database as stored in every file: names, columns in their fixed
// order, types, defaults and keys. These are the contract with files written by earlier versions
// of the application: never reorder, retype or rename a column; read columns by name.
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
// The returns whose refund this file has noted in a cash session, each once.
const Sql::Table &localRetoursNotesCaisse();

// All 21 tables in registration order: the order of creation on a new file, of the emptying of
// the training file and of the forgetting of a shop.
const std::vector<const Sql::Table *> &schemaComplet();

// Whether a table of that name is part of the schema.
bool isRegistered(const QString &name);

} // namespace Kovalu::Local::Tables
