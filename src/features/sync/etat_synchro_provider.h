#pragma once

// What the desktop bar's synchronisation element follows: the records of the current shop still
// waiting for upload and whether each of its open incidents is only informative, live from the
// local database. Both stay loading until the first answer; a failed query counts as unknown.
//   const auto n = ref.watch(elementsEnAttenteProvider);   // AsyncValue<qint64>
#include "framework/state/state.h"

#include <QList>

namespace Kovalu::Sync {

extern const State::StreamProvider<qint64> elementsEnAttenteProvider;
extern const State::StreamProvider<QList<bool>> incidentsInformatifsProvider;

} // namespace Kovalu::Sync
