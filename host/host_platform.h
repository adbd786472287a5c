#pragma once

#include "platform/platform.h"

namespace Kovalu::Host {

// The registry with this machine's real plug-ins.
Platform::Registry createPlatform();

} // namespace Kovalu::Host
