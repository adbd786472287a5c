#pragma once

// Starts and ends training mode for the whole application. Starting pushes the real waiting
// records first (at most 10 s), fills the training database with a copy of the catalogue, stores
// the flag and switches every reader of the database over; ending erases the practice data,
// stores the flag off and switches back.
//   co_await ref.read(formationServiceProvider)->commencer();
// Its banner stands above every page while training mode is on (`bandeauFormation`).
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QObject>

#include "framework/state/state.h"

#include <QCoroTask>

#include <chrono>
#include <memory>

class QWidget;

namespace Kovalu::Formation {

class FormationService {
public:
    static constexpr std::chrono::milliseconds kDelaiEnvoi{10'000};
    static constexpr auto kEchecCopie = "Le mode formation n’a pas pu démarrer : la copie du catalogue a échoué. Réessayez.";

    explicit FormationService(State::ProviderContainer &container);

    // Does nothing when training is on already; fails, leaving everything as it was, when the
    // catalogue copy fails (an `UnknownException` with `kEchecCopie` unless the copy gave an
    // `AppException` of its own).
    QCoro::Task<void> commencer();
    // Does nothing when training is off; a failing erase does not stop the switch back.
    QCoro::Task<void> terminer();

private:
    State::ProviderContainer &_container;
};

extern const State::Provider<std::shared_ptr<FormationService>> formationServiceProvider;

// The training-mode banner above `page`, which it takes: shown while training mode is on, it says
// that nothing counts and offers to end training after a confirmation.
QWidget *bandeauFormation(State::ProviderContainer &container, QWidget *page);

} // namespace Kovalu::Formation
