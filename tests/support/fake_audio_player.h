#pragma once

// Sounds and haptics for tests: counts each kind, and the sounds played by name. Sound is
// available unless the test says otherwise.
//   auto audio = std::make_shared<FakeAudioPlayer>();
//   … ProviderContainer({Core::audioPlayerProvider.overrideWithValue(audio)}) …
//   EXPECT_EQ(audio->alertes, 1);
//   EXPECT_EQ(audio->sonneries(), 1);   // the kitchen bell
#include "platform/audio_player.h"

#include <QStringList>

namespace Kovalu::Testing {

class FakeAudioPlayer final : public Platform::AudioPlayer {
public:
    int alertes = 0;
    int impacts = 0;
    int impactsMoyens = 0;
    int clics = 0;
    bool disponible = true;
    bool lectureEchoue = false;
    QStringList sonsJoues;

    void alerte() override { ++alertes; }
    void impactFort() override { ++impacts; }
    void impactMoyen() override { ++impactsMoyens; }
    void clicSelection() override { ++clics; }
    bool sonDisponible() override { return disponible; }
    bool jouer(const QString &son) override
    {
        sonsJoues << son;
        return !lectureEchoue;
    }

    int sonneries() const { return int(sonsJoues.count(QStringLiteral("sons/nouveau_bon.wav"))); }
};

} // namespace Kovalu::Testing
