#include "features/updates/updates.h"

namespace Kovalu::Updates {

// The installer is a Windows program: elsewhere the update page offers its download link instead.
bool signatureValide(const QString &)
{
    return false;
}

} // namespace Kovalu::Updates
