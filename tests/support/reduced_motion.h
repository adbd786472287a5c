#pragma once

// Animations off for as long as it lives: every element shows its end state at once, so a screen
// test waits for the work behind what it asserts, never for a slide or a fade to end.
//   Testing::ReducedMotion motion;   // a member of the fixture, or a local of one test
#include "shared/theme/motion.h"

namespace Kovalu::Testing {

class ReducedMotion {
public:
    ReducedMotion() { Theme::AppMotion::forcerReduit(true); }
    ~ReducedMotion() { Theme::AppMotion::forcerReduit(std::nullopt); }
    ReducedMotion(const ReducedMotion &) = delete;
    ReducedMotion &operator=(const ReducedMotion &) = delete;
};

} // namespace Kovalu::Testing
