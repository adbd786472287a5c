/*
 * Looks for `singleShot(` among the tokens, steps over a qualified `milliseconds` wrapper if there
 * is one, and judges the number that comes next.
 */
#include "checks/next_turn_rule.h"

#include "checks/tokens.h"

namespace Kovalu::Checks {

namespace {

// "0", "00", "0'0", "0ms": no delay; "0x10", "0.5" or "10" are some.
bool isZeroDelay(std::string_view number)
{
    const size_t suffix = number.find_first_not_of("0'");
    return suffix != 0 && (suffix == std::string_view::npos || number.substr(suffix) == "ms");
}

} // namespace

std::vector<ZeroDelayTimer> zeroDelayTimers(std::string_view source)
{
    const std::vector<Token> t = tokens(source);
    const auto is = [&t](size_t k, std::string_view text) { return k < t.size() && t[k].text == text; };
    std::vector<ZeroDelayTimer> found;
    for (size_t k = 0; k + 2 < t.size(); ++k) {
        if (t[k].kind != Kind::Word || t[k].text != "singleShot" || !is(k + 1, "("))
            continue;
        size_t delay = k + 2;
        // std::chrono::milliseconds(0), spelt in full or not.
        while (delay < t.size() && t[delay].kind == Kind::Word && is(delay + 1, "::"))
            delay += 2;
        if (is(delay, "milliseconds") && (is(delay + 1, "(") || is(delay + 1, "{")))
            delay += 2;
        // The number must be the whole delay, so a `,`, `)` or `}` has to follow: `0 + pause` is
        // not reported. For `std::chrono::milliseconds(0)` the index has moved past `std::`,
        // `chrono::` and `milliseconds(` to reach the 0.
        if (delay < t.size() && t[delay].kind == Kind::Number && isZeroDelay(t[delay].text)
            && (is(delay + 1, ",") || is(delay + 1, ")") || is(delay + 1, "}")))
            found.push_back({t[k].line, lineText(source, t[k].line)});
    }
    return found;
}

} // namespace Kovalu::Checks
