#pragma once

// The platform's sounds and haptic feedback: the system alert sound of a refusal, the heavy
// impact that comes with it, the medium impact of an emptied basket and the light selection click
// of an accepted tap. Where the platform
// has none of these (a desktop has no vibration motor) the calls do nothing; they never fail.
//   if (auto audio = container.read(Core::audioPlayerProvider)) audio->alerte();
namespace Kovalu::Platform {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void alerte() = 0;
    virtual void impactFort() = 0;
    virtual void impactMoyen() = 0;
    virtual void clicSelection() = 0;
};

// Plays nothing: the machine without speakers nor haptics, and the default until the host gives one.
class SilentAudioPlayer final : public AudioPlayer {
public:
    void alerte() override {}
    void impactFort() override {}
    void impactMoyen() override {}
    void clicSelection() override {}
};

} // namespace Kovalu::Platform
