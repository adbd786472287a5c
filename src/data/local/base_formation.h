#pragma once

// The training database's two whole-file operations, from the interface thread:
//   co_await copierCatalogueDepuis(*formation, reelle);  // empties `formation`, copies the catalogue
//   co_await toutEffacer(db);                             // deletes every row, in one transaction
// Failures reach the caller.
#include "data/local/app_database.h"

#include <QCoroTask>

namespace Kovalu::Local {

QCoro::Task<void> toutEffacer(AppDatabase &db);
// `cible` must be a database nobody else uses meanwhile (the training file opened for the copy).
QCoro::Task<void> copierCatalogueDepuis(AppDatabase &cible, AppDatabase &source);

} // namespace Kovalu::Local
