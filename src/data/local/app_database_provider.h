#pragma once

// The one database of the application, on the training file while training mode is on and on the
// normal file otherwise. A change of mode closes one database and opens the other, and every
// reader of this provider follows.
//   auto db = ref.watch(appDatabaseProvider);
//   co_await db->getProduitsByBoutique(boutique);
#include "data/local/app_database.h"
#include "framework/state/state.h"

#include <memory>

namespace Kovalu::Local {

extern const State::Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider;

} // namespace Kovalu::Local
