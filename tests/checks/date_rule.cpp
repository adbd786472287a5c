/*
 * Searches C++ source text for dates and numbers formatted by hand, reading its tokens in order.
 * One search tests the contents of each literal character by character; the other follows a
 * QLocale, temporary or named, to the method called on it. The second needs two passes, since the
 * declared names must be known before their uses can be recognised. Both report the line of the
 * token that began the match.
 */
#include "checks/date_rule.h"

#include "checks/literals.h"
#include "checks/tokens.h"

#include <cctype>
#include <set>

namespace Kovalu::Checks {

namespace {

bool isFieldLetter(char c)
{
    return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'z';
}

// Expects n of at least 1, as a counted run gives. One run refused here refuses the entire text:
// yyy or ddddd makes it no pattern, whatever surrounds it.
bool validCount(char c, size_t n)
{
    switch (c) {
    case 'd':
    case 'M':
        return n <= 4;
    case 'y':
        return n == 2 || n == 4;
    case 'z':
        return n <= 3;
    default:
        return n <= 2;
    }
}

// A field that only a date pattern spells: a year, a month or weekday by name, two-digit hours.
bool isTelling(char c, size_t n)
{
    // HH alone therefore makes a pattern, while mm needs a second field joined to it.
    return c == 'y' || ((c == 'M' || c == 'd') && n >= 3) || ((c == 'H' || c == 'h') && n == 2);
}

// The closing parenthesis of the one opening at `open`, or the end.
size_t closing(const std::vector<Token> &t, size_t open)
{
    // Expects `open` to be on an opening parenthesis, which brings the depth to 1; nested pairs
    // then cancel out.
    int depth = 0;
    for (size_t k = open; k < t.size(); ++k) {
        if (t[k].text == "(")
            ++depth;
        else if (t[k].text == ")" && --depth == 0)
            return k;
    }
    return t.size();
}

// Parsing through a locale (toDate, toTime, toDateTime) counts as well as writing.
const std::set<std::string_view> kLocaleFormats{"toString",  "monthName",      "standaloneMonthName",
                                                "dayName",   "standaloneDayName", "dateFormat",
                                                "timeFormat", "dateTimeFormat", "toDate",
                                                "toTime",    "toDateTime",     "toCurrencyString"};

} // namespace

bool isDatePattern(std::string_view s)
{
    int fields = 0;
    bool telling = false;
    bool joined = false; // a ':' or '/' between two fields
    // A separator counts once fields stand on both sides: in mm:ss the colon is held here until ss
    // turns it into a join, while a leading colon is dropped at the first field.
    bool pendingJoin = false;
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '\'') {
            const size_t end = s.find('\'', i + 1);
            if (end == std::string_view::npos)
                return false;
            i = end + 1;
            continue;
        }
        if (isFieldLetter(c)) {
            size_t n = 0;
            while (i + n < s.size() && s[i + n] == c)
                ++n;
            if (!validCount(c, n))
                return false;
            telling = telling || isTelling(c, n);
            joined = joined || (pendingJoin && fields > 0);
            pendingJoin = false;
            ++fields;
            i += n;
            continue;
        }
        // Tested before the refusal of other letters below, which would stop at the A.
        if ((c == 'A' || c == 'a') && i + 1 < s.size() && (s[i + 1] == 'P' || s[i + 1] == 'p')) {
            ++fields;
            i += 2;
            continue;
        }
        // The cast keeps std::isalnum defined for bytes above 127, such as those of a UTF-8 middle
        // dot, which pass as separators in the C locale.
        const auto byte = static_cast<unsigned char>(c);
        if (c == 'T') { // between the day and the time of ISO forms
            ++i;
            continue;
        }
        if (std::isalnum(byte) || c == '\\' || c == '%' || c == '"')
            return false;
        pendingJoin = pendingJoin || c == ':' || c == '/';
        ++i;
    }
    return fields > 0 && (telling || (fields >= 2 && joined));
}

std::vector<DateFormat> dateFormats(std::string_view source)
{
    const std::vector<Token> t = tokens(source);
    std::vector<DateFormat> found;
    for (size_t k = 0; k < t.size(); ++k) {
        const bool pattern = t[k].kind == Kind::Literal && isDatePattern(literalText(t[k].text));
        const bool namedForm = t[k].kind == Kind::Word && (t[k].text == "TextDate" || t[k].text == "RFC2822Date");
        if (pattern || namedForm)
            found.push_back({t[k].line, lineText(source, t[k].line)});
    }
    return found;
}

std::vector<LocaleFormatting> localeFormatting(std::string_view source)
{
    const std::vector<Token> t = tokens(source);
    const auto is = [&t](size_t k, std::string_view text) { return k < t.size() && t[k].text == text; };
    // The names declared as a QLocale: "QLocale fr(…)", "const QLocale &locale", "static const QLocale l = …".
    std::set<std::string_view> locales;
    // The bound is k + 1 < size because size - 1 would wrap round on an empty source. Names are
    // gathered over the entire text, without regard to scope.
    for (size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k].text != "QLocale" || (k > 0 && t[k - 1].text == "::"))
            continue;
        size_t name = k + 1;
        if (is(name, "&"))
            ++name;
        // A name followed by :: is the class of a member function returning a QLocale, not a
        // variable.
        if (name < t.size() && t[name].kind == Kind::Word && !is(name + 1, "::"))
            locales.insert(t[name].text);
    }
    std::vector<LocaleFormatting> found;
    for (size_t k = 0; k < t.size(); ++k) {
        // The end stands for no call: `is` refuses any index past the tokens, including the one
        // beyond the end that an unclosed parenthesis gives.
        size_t dot = t.size();
        if (t[k].text == "QLocale" && !(k > 0 && t[k - 1].text == "::")) {
            // QLocale(…).f, QLocale::system().f, QLocale().f
            size_t open = k + 1;
            // In QLocale::system() the parenthesis is three tokens after QLocale, so `open` moves
            // from k + 1 to k + 3. In QLocale::French) no parenthesis opens there, and no call is
            // looked for.
            if (is(open, "::") && open + 2 < t.size() && is(open + 2, "("))
                open += 2;
            if (is(open, "("))
                dot = closing(t, open) + 1;
        } else if (t[k].kind == Kind::Word && locales.contains(t[k].text) && !(k > 0 && t[k - 1].text == "QLocale")
                   && !(k > 1 && t[k - 1].text == "&" && t[k - 2].text == "QLocale")) {
            dot = k + 1;
        }
        if (is(dot, ".") && dot + 1 < t.size() && kLocaleFormats.contains(t[dot + 1].text))
            found.push_back({t[k].line, lineText(source, t[k].line)});
    }
    return found;
}

} // namespace Kovalu::Checks
