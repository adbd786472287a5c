#pragma once

// The restaurant's floor plan and menu option groups as the screens and the synchronisation read
// them: live lists of the shop's tables and groups, in plan order, and a group's stored row.
//   auto tables = watchTablesResto(*base, boutique);   // Stream<std::vector<LocalTableResto>>
//   const Local::LocalGroupeOptions row = groupeVersLocal(groupe, boutique, 2, false);
#include "data/local/app_database.h"
#include "data/local/local_groupe_options.h"
#include "data/local/local_table_resto.h"
#include "data/remote/groupe_options.h"
#include "framework/async/stream.h"

#include <QList>
#include <QString>

#include <vector>

namespace Kovalu::Restaurant {

Local::LocalGroupeOptions groupeVersLocal(const Remote::GroupeOptions &groupe, const QString &boutiqueId, qint64 ordre,
                                          bool synced);
// Throws Json::JsonFormatError when a stored list text is damaged: the watch then reports it.
Remote::GroupeOptions groupeDepuisLocal(const Local::LocalGroupeOptions &ligne);

Async::Stream<std::vector<Local::LocalTableResto>> watchTablesResto(Local::AppDatabase &base, const QString &boutiqueId);
Async::Stream<QList<Remote::GroupeOptions>> watchGroupesOptions(Local::AppDatabase &base, const QString &boutiqueId);

} // namespace Kovalu::Restaurant
