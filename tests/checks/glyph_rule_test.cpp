// Glyph code points are written only in shared/icone.h: the finder on small snippets, then on every
// source file of the layers that draw with the icon font, where each finding fails the test with its
// file and line.
#include "checks/glyph_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

std::vector<char32_t> valuesOf(const std::string &code)
{
    std::vector<char32_t> values;
    for (const auto &literal : glyphLiterals(code))
        values.push_back(literal.value);
    return values;
}

TEST(GlyphRule, FindsCodePointsOfTheIconFontAndNothingElse)
{
    struct Case {
        const char *code;
        std::vector<char32_t> values; // in text order
    };
    const Case cases[] = {
        // Glyphs written by number, in every form the sources have used.
        {"constexpr char16_t kIconeScanner = 0xE70C;", {0xE70C}},
        {"inline constexpr char16_t kIcone = 0xf206; // qr_code_scanner", {0xF206}},
        {"_valider->setText(QString(QChar(0xE5CA)));", {0xE5CA}},
        {"c.icone = echange ? char16_t(0xE8D4) : char16_t(0xE860);", {0xE8D4, 0xE860}},
        {"new Shared::Icone(0xE32C, 22, vert);", {0xE32C}},
        {"{{\"riz\", \"mais\"}, 0xF1F5},", {0xF1F5}},
        {"//   new EtatVide(0xE8CC, \"Aucune vente\");", {0xE8CC}},
        {"auto glyphe = u\"\\uE5CD\";", {0xE5CD}},
        {"auto glyphe = U'\\U0000F8FF' + u'\\xE000';", {0xF8FF, 0xE000}},
        {"char16_t c = 0x0E8CCu;", {0xE8CC}},
        // Numbers and escapes outside the icon font's private-use area.
        {"QColor(0xE3, 0xF1, 0xE5); QColor(0xFFE3EDF8); QColor(0xE3F1E5);", {}},
        {"c >= 0xFE20 && c <= 0xFE2F || c == 0xFEFF || c == 0xDFFF || c == 0xF900", {}},
        {"auto fin = u'\\u2026'; auto zero = u\"\\x00\";", {}},
        {"auto chemin = \"C:\\\\uE8CC\";", {}},
        {"auto a = 0x1E8CC; auto b = kx0xE8CC; auto icone = Shared::Icones::panier;", {}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(valuesOf(test.code), test.values) << test.code;
}

TEST(GlyphRule, NamesTheLineOfTheCodePoint)
{
    const auto found = glyphLiterals("namespace {\n\n    constexpr char16_t kIcone = 0xE80C;\n}\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].text, "constexpr char16_t kIcone = 0xE80C;");
}

// The layers below shared cannot include shared/icone.h and draw no glyph (a Windows GUID in
// platform/ has such a number).
TEST(GlyphRule, SourcesNameEveryGlyphInIcone)
{
    const std::filesystem::path sources = sourcesDuProjet();
    const std::filesystem::path icone = sources / "shared" / "icone.h";
    ASSERT_TRUE(std::filesystem::is_regular_file(icone)) << icone.string();

    int files = 0;
    for (const char *layer : {"shared", "features", "app"}) {
        files += forEachSource(sources / layer, [&icone](const std::filesystem::path &path, const std::string &text) {
            if (path == icone)
                return;
            for (const auto &literal : glyphLiterals(text))
                ADD_FAILURE_AT(path.string().c_str(), literal.line)
                    << "a glyph's code point outside shared/icone.h: name it in Shared::Icones and use the name\n    "
                    << literal.text;
        });
    }
    EXPECT_GT(files, 100);
}

} // namespace
