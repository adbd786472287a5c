#include "shared/clavier.h"

namespace Kovalu::Shared {

// Set 1 scan codes: 0x02..0x0A are the keys 1..9 of the top row, 0x0B is 0.
std::optional<int> chiffreDePositionPhysique(quint32 scanCode)
{
    if (scanCode >= 0x02 && scanCode <= 0x0A)
        return int(scanCode - 1);
    if (scanCode == 0x0B)
        return 0;
    return std::nullopt;
}

} // namespace Kovalu::Shared
