#pragma once

#include "framework/state/state.h"
#include "platform/audio_player.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace Kovalu::Restaurant {

// The kitchen bell and its switch. The bell plays "sons/nouveau_bon.wav" when this computer can
// play sound and always ends with a heavy haptic impact; the switch is stored under
// "kovalu_son_cuisine" and reads as on when unset or unreadable.
//   container.read(sonnerieProvider)->jouer();
//   co_await container.read(sonCuisineProvider.notifier()).changer(false);
inline constexpr auto kSonNouveauBon = "sons/nouveau_bon.wav";

class Sonnerie {
public:
    // `disponible` answers whether sound can be played; by default the audio player's own answer.
    explicit Sonnerie(std::shared_ptr<Platform::AudioPlayer> audio, std::function<bool()> disponible = {});
    // True when the bell started playing; a failure to play is only that.
    bool jouer();

private:
    std::shared_ptr<Platform::AudioPlayer> _audio;
    std::function<bool()> _disponible;
};
extern const State::Provider<std::shared_ptr<Sonnerie>> sonnerieProvider;

class SonCuisine : public State::AsyncNotifier<bool> {
public:
    QCoro::Task<bool> build() override;
    // Takes effect at once; a failure to store it leaves it in effect for this run.
    QCoro::Task<void> changer(bool son);
};
extern const State::AsyncNotifierProvider<SonCuisine> sonCuisineProvider;

} // namespace Kovalu::Restaurant
