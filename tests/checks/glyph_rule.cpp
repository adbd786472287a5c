/*
 * Finds hexadecimal numbers and escapes in the private-use range by one pass over the raw
 * characters, without splitting them into tokens. Each possible start hands its digits to a helper
 * that returns their value and end, and the scan resumes at that end. Newlines are counted on the
 * way, and since hexadecimal digits hold none, the jump cannot lose a line.
 */
#include "checks/glyph_rule.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Kovalu::Checks {

namespace {

constexpr char32_t kPremierGlyphe = 0xE000;
constexpr char32_t kDernierGlyphe = 0xF8FF;

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string trimmedLine(std::string_view source, size_t at)
{
    // `at` must not be on a newline, or the start would fall after the end; the scan skips
    // newlines before it calls this.
    const size_t start = source.rfind('\n', at) == std::string_view::npos ? 0 : source.rfind('\n', at) + 1;
    // On a last line without a newline, find gives npos, which min brings down to the size.
    const size_t end = std::min(source.find('\n', at), source.size());
    std::string_view line = source.substr(start, end - start);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return std::string(line);
}

// The value of the hexadecimal digits from `at`, and where they stop; a value past the glyphs'
// range stops counting, so that a long colour cannot overflow.
std::pair<char32_t, size_t> hexValue(std::string_view source, size_t at)
{
    char32_t value = 0;
    size_t i = at;
    for (; i < source.size() && std::isxdigit(static_cast<unsigned char>(source[i])); ++i) {
        // The value is at most 0xF8FF before each step, so it never exceeds 0xF8FFF. For
        // 0xFF112233 it stops at 0xFF11, already out of range, while the loop still consumes the
        // other digits.
        if (value <= kDernierGlyphe)
            value = value * 16 + char32_t(std::isdigit(static_cast<unsigned char>(source[i])) ? source[i] - '0'
                                                                                               : std::tolower(source[i]) - 'a' + 10);
    }
    return {value, i};
}

// Whether the backslash at `at` is itself escaped: the last of an even run of backslashes.
bool escapedBackslash(std::string_view source, size_t at)
{
    // An odd count before this backslash means it is the second of a pair, so the u or x after it
    // is plain text.
    size_t before = 0;
    while (before < at && source[at - before - 1] == '\\')
        ++before;
    return before % 2 == 1;
}

} // namespace

std::vector<GlyphLiteral> glyphLiterals(std::string_view source)
{
    std::vector<GlyphLiteral> found;
    int line = 1;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            continue;
        }
        size_t digits = std::string_view::npos;
        // The character before must not belong to a word, so that the end of an identifier such as
        // a0x is not taken for a number.
        const bool hexNumber = c == '0' && i + 1 < source.size() && (source[i + 1] == 'x' || source[i + 1] == 'X')
                               && (i == 0 || !isWordChar(source[i - 1]));
        const bool escape = c == '\\' && i + 1 < source.size() && (source[i + 1] == 'u' || source[i + 1] == 'U' || source[i + 1] == 'x')
                            && !escapedBackslash(source, i);
        if (hexNumber || escape)
            digits = i + 2;
        if (digits == std::string_view::npos)
            continue;
        const auto [value, end] = hexValue(source, digits);
        if (end > digits && value >= kPremierGlyphe && value <= kDernierGlyphe)
            found.push_back({line, value, trimmedLine(source, i)});
        // The loop adds the 1 back. Even with no digits, `end` is i + 2, so the scan moves
        // forward.
        i = end - 1;
    }
    return found;
}

} // namespace Kovalu::Checks
