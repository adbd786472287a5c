#pragma once

// The current shop's activity profile for the whole application. It shows at once what the
// device cached for the shop, then the server's profile once the shop's record arrives; an
// owner's choice shows at once, is kept on the device and sent. A choice the server could not
// be reached for waits on the device, with the profile it was made from, and is sent again at
// the next start or change of shop, unless the shop's profile was changed elsewhere meanwhile:
// then the server's profile wins.
//   const auto activite = ref.watch(activiteProvider);       // AsyncValue<ActiviteBoutique>
//   const auto refus = co_await container.read(activiteProvider.notifier()).choisir(metier, fonctions);
// Readers outside the trade screens read `activiteActiveProvider` (settings.h).
#include "data/models/activite/activite_boutique.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Kovalu::Settings {

class ActiviteNotifier : public State::AsyncNotifier<Models::Activite::ActiviteBoutique> {
public:
    QCoro::Task<Models::Activite::ActiviteBoutique> build() override;

    // The owner's choice for the current shop. Gives the server's refusal message; nothing when
    // the server took it, when it is kept to be sent later, or without a current shop (then
    // nothing changes).
    QCoro::Task<std::optional<QString>> choisir(Models::Activite::Metier metier,
                                                QList<Models::Activite::Fonction> fonctions);

private:
    QCoro::Task<void> rafraichir(QString boutiqueId, std::weak_ptr<const int> build);
    QCoro::Task<void> rejouer(QString boutiqueId, Models::Activite::ActiviteBoutique enAttente,
                              std::optional<Models::Activite::ActiviteBoutique> base, std::weak_ptr<const int> build);
    QCoro::Task<std::optional<QString>> envoyer(QString boutiqueId, Models::Activite::ActiviteBoutique activite,
                                                std::weak_ptr<const int> build);

    // One per build: a refresh or a replay of an earlier shop sees it gone and leaves the state.
    std::shared_ptr<const int> _build;
    // Counts the owner's choices, so that a refresh started before one does not undo it.
    int _choix = 0;
};

extern const State::AsyncNotifierProvider<ActiviteNotifier> activiteProvider;

// The features the shop's data already uses, as the server reports them, in its order; empty
// without a current shop and on any failure.
extern const State::FutureProvider<QList<Models::Activite::Fonction>> fonctionsUtiliseesProvider;

} // namespace Kovalu::Settings
