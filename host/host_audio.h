#pragma once

// Sounds on the desktop: the system's alert sound and the application's sounds through Qt
// Multimedia; a desktop has no haptics, so those do nothing.
#include "platform/audio_player.h"

#include <QHash>
#include <QString>

#include <memory>

class QSoundEffect;

namespace Kovalu::Host {

class DesktopAudioPlayer final : public Platform::AudioPlayer {
public:
    DesktopAudioPlayer();
    ~DesktopAudioPlayer() override;

    void alerte() override;
    void impactFort() override {}
    void impactMoyen() override {}
    void clicSelection() override {}
    // Asked of the system once per process.
    bool sonDisponible() override;
    bool jouer(const QString &son) override;

private:
    // Windows: Media Foundation loads; Linux: Qt Multimedia lists an audio output.
    static bool sonPossibleSurCeSysteme();

    // One player a sound, made at its first play and kept, so a replay starts without loading.
    QHash<QString, QSoundEffect *> _sons;
};

} // namespace Kovalu::Host
