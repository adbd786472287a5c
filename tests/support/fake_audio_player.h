#pragma once

// Sounds and haptics for tests: counts each kind.
//   auto audio = std::make_shared<FakeAudioPlayer>();
//   … ProviderContainer({Core::audioPlayerProvider.overrideWithValue(audio)}) …
//   EXPECT_EQ(audio->alertes, 1);
#include "platform/audio_player.h"

namespace Kovalu::Testing {

class FakeAudioPlayer final : public Platform::AudioPlayer {
public:
    int alertes = 0;
    int impacts = 0;
    int impactsMoyens = 0;
    int clics = 0;

    void alerte() override { ++alertes; }
    void impactFort() override { ++impacts; }
    void impactMoyen() override { ++impactsMoyens; }
    void clicSelection() override { ++clics; }
};

} // namespace Kovalu::Testing
