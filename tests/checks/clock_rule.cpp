/*
 * Splits a source into tokens and tests at each position whether a clock read starts there, by
 * comparing the next few tokens with fixed sequences. Matches become findings in source order, at
 * most one per line.
 */
#include "checks/clock_rule.h"

#include "checks/tokens.h"

#include <algorithm>
#include <initializer_list>

namespace Kovalu::Checks {

namespace {

bool isAny(std::string_view text, std::initializer_list<std::string_view> words)
{
    return std::find(words.begin(), words.end(), text) != words.end();
}

} // namespace

std::vector<ClockRead> directClockReads(std::string_view source)
{
    const std::vector<Token> t = tokens(source);
    const auto word = [&t](size_t k, std::initializer_list<std::string_view> words) {
        return k < t.size() && t[k].kind == Kind::Word && isAny(t[k].text, words);
    };
    // Like word above, answers false past the end, so the look-ahead up to k + 3 needs no other
    // bound.
    const auto is = [&t](size_t k, std::string_view text) { return k < t.size() && t[k].text == text; };
    std::vector<ClockRead> found;
    for (size_t k = 0; k < t.size(); ++k) {
        const bool qt = word(k, {"QDateTime", "QDate", "QTime"}) && is(k + 1, "::")
                        && word(k + 2, {"currentDateTime", "currentDateTimeUtc", "currentDate", "currentTime",
                                        "currentMSecsSinceEpoch", "currentSecsSinceEpoch"});
        const bool chrono = word(k, {"system_clock"});
        const bool ctime = word(k, {"std"}) && is(k + 1, "::") && word(k + 2, {"time"}) && is(k + 3, "(");
        // Tokens come in source order, so comparing with the last finding is enough to avoid
        // repeating a line.
        if ((qt || chrono || ctime) && (found.empty() || found.back().line != t[k].line))
            found.push_back({t[k].line, lineText(source, t[k].line)});
    }
    return found;
}

} // namespace Kovalu::Checks
