#pragma once

// The push of the customers and suppliers recorded on the device ("clients"), before any sale or
// payment that names them: one request each. An account-disabled, unauthorised, time-out or
// network failure is passed on and the rest wait; any other refusal becomes the record's incident
// "client" and the next one is tried. The pass is checked before each request.
//   const int envoyes = co_await pushTiers(passe, boutiqueId);
#include "features/sync/passe.h"

#include <QCoroTask>
#include <QString>

namespace Kovalu::Sync {

QCoro::Task<int> pushTiers(Passe passe, QString boutiqueId);

} // namespace Kovalu::Sync
