#pragma once

// Finds Material Symbols code points written as numbers: a hexadecimal literal (0xE8CC) or a
// \u, \U or \x escape whose value lies in the font's private-use area, U+E000..U+F8FF. Every glyph
// is named once in Shared::Icones (src/shared/icone.h); elsewhere a glyph is taken by its name.
// Comments are read too, so that an example in a header shows the name as well.
//   for (const auto &g : Checks::glyphLiterals(text)) report(g.line, g.text);
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct GlyphLiteral {
    int line;         // 1-based
    char32_t value;   // the code point written
    std::string text; // that line, trimmed
};

std::vector<GlyphLiteral> glyphLiterals(std::string_view source);

} // namespace Kovalu::Checks
