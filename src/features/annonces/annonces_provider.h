#pragma once

// The announcements this device still shows for the current shop's trade: fetched from GET
// "/app/annonces" when first watched and again when the activity changes, minus the ones closed
// here. Any failure (offline, training mode, unreadable answer or store) shows none.
//   const auto annonces = ref.watch(annoncesProvider);                       // AsyncValue<QList<Annonce>>
//   co_await container.read(annoncesProvider.notifier()).fermer(annonce.id); // hidden for good
#include "features/annonces/annonce.h"
#include "framework/state/state.h"

#include <QCoroTask>

namespace Kovalu::Annonces {

class AnnoncesNotifier : public State::AsyncNotifier<QList<Annonce>> {
public:
    QCoro::Task<QList<Annonce>> build() override;

    // Hides it at once and remembers it in the secure store; a failure to store is ignored.
    QCoro::Task<void> fermer(QString id);

private:
    // In the order they were closed; kept here too, so a rebuild during a store write loses none.
    QStringList _fermees;
};

extern const State::AsyncNotifierProvider<AnnoncesNotifier> annoncesProvider;

} // namespace Kovalu::Annonces
