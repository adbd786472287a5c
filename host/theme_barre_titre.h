#pragma once

// The title bar follows the user's Windows colour setting. Kept free of Windows and Qt so that the
// decision is tested on every machine.
#include <cstdint>
#include <optional>

namespace Kovalu::Host {

// "AppsUseLightTheme" as read from the registry → whether the title bar is dark; nothing when the
// value could not be read, so the bar stays as Windows draws it.
constexpr std::optional<bool> barreTitreSombre(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace Kovalu::Host
