/*
 * Answers whether sound is possible by trying to load Media Foundation.
 */
#include "host_audio.h"

#include "media_win32.h"

namespace Kovalu::Host {

bool DesktopAudioPlayer::sonPossibleSurCeSysteme()
{
    return Win32::mediaFoundationSeCharge();
}

} // namespace Kovalu::Host
