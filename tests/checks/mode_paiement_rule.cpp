/*
 * Goes through the literals of a source and compares what their quotes hold with two fixed lists,
 * codes first and wordings second. A literal gives at most one finding, which carries its kind so
 * that the caller can allow each kind in a different place.
 */
#include "checks/mode_paiement_rule.h"

#include "checks/tokens.h"

#include <array>

namespace Kovalu::Checks {

namespace {

constexpr std::array<std::string_view, 4> kCodes{"ESPECES", "MOBILE_MONEY", "MIXTE", "CREDIT"};
constexpr std::array<std::string_view, 2> kWordings{"Par téléphone", "Espèces + téléphone"};

// What stands between the literal's quotes (a prefix, a raw string's delimiters left aside).
std::string_view contents(std::string_view literal)
{
    const size_t open = literal.find_first_of("\"'");
    const size_t close = literal.find_last_of("\"'");
    if (open == std::string_view::npos || close <= open)
        return {};
    std::string_view inside = literal.substr(open + 1, close - open - 1);
    // A raw literal has its delimiter and parentheses inside the quotes: `R"(MIXTE)"` gives
    // `(MIXTE)` at first, which would equal no code.
    if (literal[open] == '"' && open > 0 && literal[open - 1] == 'R') {
        const size_t paren = inside.find('(');
        const size_t end = inside.rfind(')');
        if (paren != std::string_view::npos && end != std::string_view::npos && end > paren)
            inside = inside.substr(paren + 1, end - paren - 1);
    }
    return inside;
}

bool namesACode(std::string_view inside)
{
    for (const std::string_view code : kCodes) {
        if (inside == code)
            return true;
        // In SQL text: 'ESPECES'.
        const std::string quoted = "'" + std::string(code) + "'";
        // The SQL quotes are part of the search, so a longer word such as `CREDITS` does not
        // match.
        if (inside.find(quoted) != std::string_view::npos)
            return true;
    }
    return false;
}

// The whole text must be equal, so a longer label that only begins with a wording is left alone.
bool wordsAMode(std::string_view inside)
{
    for (const std::string_view wording : kWordings) {
        if (inside == wording)
            return true;
    }
    return false;
}

} // namespace

std::vector<ModePaiementLiteral> modePaiementLiterals(std::string_view source)
{
    std::vector<ModePaiementLiteral> found;
    for (const Token &t : tokens(source)) {
        if (t.kind != Kind::Literal)
            continue;
        const std::string_view inside = contents(t.text);
        if (namesACode(inside))
            found.push_back({ModePaiementLiteral::Kind::Code, t.line, lineText(source, t.line)});
        else if (wordsAMode(inside))
            found.push_back({ModePaiementLiteral::Kind::Wording, t.line, lineText(source, t.line)});
    }
    return found;
}

} // namespace Kovalu::Checks
