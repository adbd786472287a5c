#include "shared/clavier.h"

namespace Kovalu::Shared {

// X11 and Wayland key codes (evdev + 8): 10..18 are the keys 1..9 of the top row, 19 is 0.
std::optional<int> chiffreDePositionPhysique(quint32 scanCode)
{
    if (scanCode >= 10 && scanCode <= 18)
        return int(scanCode - 9);
    if (scanCode == 19)
        return 0;
    return std::nullopt;
}

} // namespace Kovalu::Shared
