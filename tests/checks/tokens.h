#pragma once

// C++ text as the source checks read it: tokens without comments, preprocessor lines and the
// contents of literals, each with its line. The tokens view the text, which must outlive them.
//   for (const Token &t : tokens(text)) if (t.kind == Kind::Word && t.text == "co_await") …
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

enum class Kind { Word, Number, Literal, Punct };

struct Token {
    std::string_view text;
    Kind kind;
    int line; // 1-based
};

std::vector<Token> tokens(std::string_view source);
// The text of a line (1-based), trimmed: what a failure prints.
std::string lineText(std::string_view source, int line);

} // namespace Kovalu::Checks
