#pragma once

// Sounds on the desktop: the system's alert sound; a desktop has no haptics, so those do nothing.
#include "platform/audio_player.h"

namespace Kovalu::Host {

class DesktopAudioPlayer final : public Platform::AudioPlayer {
public:
    void alerte() override;
    void impactFort() override {}
    void impactMoyen() override {}
    void clicSelection() override {}
};

} // namespace Kovalu::Host
