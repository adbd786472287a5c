#pragma once

// What the source checks read in string and character literals: the text between the quotes, with
// the escapes that name a character (\u2212, \x2d) turned into that character in UTF-8.
//   if (t.kind == Kind::Literal && Checks::literalText(t.text) == "-") …
#include <string>
#include <string_view>

namespace Kovalu::Checks {

// The literal's text without its prefix (u, u8, L…), quotes and suffix (_s); a raw literal's text
// is given as written.
std::string literalText(std::string_view literal);

} // namespace Kovalu::Checks
