/*
 * Strips a literal down to what its quotes hold and decodes its numeric character escapes, so that
 * a check can compare it with plain UTF-8 text. A raw literal returns early, since a backslash
 * means nothing special there.
 */
#include "checks/literals.h"

#include <cctype>

namespace Kovalu::Checks {

namespace {

void appendUtf8(std::string &out, char32_t c)
{
    // The value's size picks one to four bytes: U+2212 is below 0x10000 and becomes E2 88 92.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string literalText(std::string_view literal)
{
    const size_t open = literal.find_first_of("\"'");
    const size_t close = literal.find_last_of("\"'");
    // Covers a text with no quote and one with a single quote, where both searches stop at the
    // same place.
    if (open == std::string_view::npos || close <= open)
        return {};
    const std::string_view body = literal.substr(open + 1, close - open - 1);
    if (open > 0 && literal[open - 1] == 'R') {
        // R"delimiter( … )delimiter"
        const size_t paren = body.find('(');
        const size_t fin = body.rfind(')');
        return paren == std::string_view::npos || fin == std::string_view::npos || fin < paren
                   ? std::string(body)
                   : std::string(body.substr(paren + 1, fin - paren - 1));
    }
    std::string text;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\' || i + 1 >= body.size()) {
            text += body[i];
            continue;
        }
        const char kind = body[i + 1];
        const size_t digits = kind == 'u' ? 4 : kind == 'U' ? 8 : kind == 'x' ? 2 : 0;
        if (digits == 0) {
            text += body[i];
            text += body[i + 1];
            ++i;
            continue;
        }
        char32_t value = 0;
        size_t j = i + 2;
        for (; j < body.size() && j < i + 2 + digits && std::isxdigit(static_cast<unsigned char>(body[j])); ++j)
            value = value * 16 + char32_t(std::isdigit(static_cast<unsigned char>(body[j])) ? body[j] - '0'
                                                                                           : std::tolower(body[j]) - 'a' + 10);
        appendUtf8(text, value);
        // `j` is already past the last digit read, and the loop's `++i` makes up the step back.
        i = j - 1;
    }
    return text;
}

} // namespace Kovalu::Checks
