#include "host_audio.h"

#include <QApplication>

namespace Kovalu::Host {

void DesktopAudioPlayer::alerte()
{
    QApplication::beep();
}

} // namespace Kovalu::Host
