#include "platform/local_time_zone.h"

namespace Kovalu::Platform {

// The C runtime reads the zone from the system once it has it: nothing to do.
void readLocalTimeZoneOnce() {}

} // namespace Kovalu::Platform
