#pragma once

// The platform's sounds and haptic feedback: the system alert sound of a refusal, an
// application sound (the kitchen bell), the heavy impact that comes with them, the medium impact
// of an emptied basket and the light selection click of an accepted tap. Where the platform has
// none of these (a desktop has no vibration motor) the calls do nothing; they never fail.
//   if (auto audio = container.read(Core::audioPlayerProvider)) audio->alerte();
//   if (audio->sonDisponible()) audio->jouer(u"sons/nouveau_bon.wav"_s);
#include <QString>

namespace Kovalu::Platform {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    virtual void alerte() = 0;
    virtual void impactFort() = 0;
    virtual void impactMoyen() = 0;
    virtual void clicSelection() = 0;
    // Whether this computer can play a sound at all; the answer holds for the whole run.
    virtual bool sonDisponible() = 0;
    // Plays the application asset (a path under assets/, "sons/nouveau_bon.wav") from its start,
    // cutting the same sound short if it still plays; true when playing started.
    virtual bool jouer(const QString &son) = 0;
};

// Plays nothing: the machine without speakers nor haptics, and the default until the host gives one.
class SilentAudioPlayer final : public AudioPlayer {
public:
    void alerte() override {}
    void impactFort() override {}
    void impactMoyen() override {}
    void clicSelection() override {}
    bool sonDisponible() override { return false; }
    bool jouer(const QString &) override { return false; }
};

} // namespace Kovalu::Platform
