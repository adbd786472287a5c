#include "shared/theme/motion.h"

#include <cstdlib>
#include <cstring>

namespace Kovalu::Theme {

// Desktops other than Windows are development machines; KOVALU_REDUCED_MOTION=1 stands in for
// the accessibility setting there.
bool systemeDemandeMouvementReduit()
{
    const char *valeur = std::getenv("KOVALU_REDUCED_MOTION");
    return valeur && std::strcmp(valeur, "1") == 0;
}

} // namespace Kovalu::Theme
