#pragma once

// Finds the reads of the machine's clock that go around the application's clock
// (Core::horlogeProvider, an Async::Clock): `QDateTime::currentDateTime()` and its kin,
// `QDate::currentDate()`, `QTime::currentTime()`, `std::chrono::system_clock`, `std::time`. Timers
// that measure a duration (QElapsedTimer, steady_clock) are not the clock and pass.
//   for (const auto &read : Checks::directClockReads(text)) report(read.line, read.text);
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct ClockRead {
    int line;         // 1-based
    std::string text; // that line, trimmed
};

std::vector<ClockRead> directClockReads(std::string_view source);

} // namespace Kovalu::Checks
