#pragma once

// Finds work put off to the next turn with a zero-delay timer (`QTimer::singleShot(0, …)`, `0ms`,
// `std::chrono::milliseconds(0)`), which Ui::onNextTurn does, on an owner, in one place. It reads
// tokens, so a comment or a string that names the form is left alone.
//   for (const auto &f : Checks::zeroDelayTimers(text)) report(f.line, f.text);
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct ZeroDelayTimer {
    int line; // 1-based
    std::string text; // that line, trimmed
};

std::vector<ZeroDelayTimer> zeroDelayTimers(std::string_view source);

} // namespace Kovalu::Checks
