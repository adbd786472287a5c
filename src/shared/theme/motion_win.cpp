#include <windows.h>

namespace Kovalu::Theme {

bool systemeDemandeMouvementReduit();

// "Show animations in Windows" off in the accessibility settings.
bool systemeDemandeMouvementReduit()
{
    BOOL animations = TRUE;
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        return false;
    return animations == FALSE;
}

} // namespace Kovalu::Theme
