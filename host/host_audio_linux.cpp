/*
 * Answers whether sound is possible from the audio outputs present when it is asked.
 */
#include "host_audio.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace Kovalu::Host {

bool DesktopAudioPlayer::sonPossibleSurCeSysteme()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace Kovalu::Host
