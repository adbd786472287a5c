/*
 * Supplies the class on Linux with an empty state and a theme call that does nothing.
 */
#include "processus_hote.h"

namespace Kovalu::Host {

struct ProcessusHote::Etat {};

ProcessusHote::ProcessusHote() = default;
// Defaulted here rather than in the header, since `unique_ptr` needs the complete `Etat` to delete
// it.
ProcessusHote::~ProcessusHote() = default;

void ProcessusHote::suivreTheme(QWidget &fenetre)
{
    (void)fenetre;
}

} // namespace Kovalu::Host
