#pragma once

// Whether the quick sale shows its products as a list rather than a grid, kept on this device.
//   const bool liste = _watch(venteEnListeProvider).valueOr(false);
//   Async::launch(container.read(venteEnListeProvider.notifier()).changer(true));
// Read once from the secure store (false when it fails); a change holds at once, and a failure to
// save it only loses it at the next start.
#include "framework/state/state.h"

#include <QCoroTask>

namespace Kovalu::Caisse {

class VenteEnListe : public State::AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override;
    QCoro::Task<void> changer(bool liste);
};
extern const State::AsyncNotifierProvider<VenteEnListe> venteEnListeProvider;

} // namespace Kovalu::Caisse
