// Payment mode codes are literals only in data/models/modes_paiement.h and their wording only in
// shared/modes_paiement.cpp: the finder on small snippets, then on every source file, where each
// finding fails the test with its file and line.
#include "checks/mode_paiement_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

using Sorte = ModePaiementLiteral::Kind;

// Pairs of kind and line, in text order, let one comparison catch a missing finding, an extra one,
// a wrong kind and a wrong line.
std::vector<std::pair<Sorte, int>> found(const std::string &code)
{
    std::vector<std::pair<Sorte, int>> f;
    for (const auto &literal : modePaiementLiterals(code))
        f.emplace_back(literal.kind, literal.line);
    return f;
}

// The cases run without any file, so a failure here points at the finder and not at the sources.
TEST(ModePaiementRule, FindsCodesAndWordingsWrittenOutAndNothingElse)
{
    struct Case {
        const char *code;
        std::vector<std::pair<Sorte, int>> found;
    };
    const Case cases[] = {
        {"if (mode == u\"CREDIT\") return 1;", {{Sorte::Code, 1}}},
        {"const QString kEspeces = QStringLiteral(\"ESPECES\");", {{Sorte::Code, 1}}},
        {"payer(QLatin1String(\"MOBILE_MONEY\"));\nreturn u\"MIXTE\"_s;", {{Sorte::Code, 1}, {Sorte::Code, 2}}},
        {"r.prepare(\"SELECT SUM(total) FROM ventes WHERE mode = 'ESPECES'\");", {{Sorte::Code, 1}}},
        {"return {0xFF1E6FD9, portable, u\"Par téléphone\"_s};", {{Sorte::Wording, 1}}},
        {"return u\"Espèces + téléphone\"_s;", {{Sorte::Wording, 1}}},
        // Named constants, comments, other words and longer texts are fine.
        {"if (mode == Models::ModesPaiement::credit) return 1;", {}},
        {"// \"ESPECES\", \"MOBILE_MONEY\" or \"CREDIT\"\n/* \"Par téléphone\" */", {}},
        {"auto t = u\"CREDITS\"_s; auto u = u\"Par téléphone (Wave, Orange…)\"_s; auto v = \"À crédit\";", {}},
        {"#define MODE \"ESPECES\"", {}},
    };
    // The snippet is printed on failure, because the cases share this one line and could not be
    // told apart by it.
    for (const auto &test : cases)
        EXPECT_EQ(found(test.code), test.found) << test.code;
}

TEST(ModePaiementRule, SourcesNameTheModesAndWordThemInOnePlace)
{
    const std::filesystem::path sources = sourcesDuProjet();
    const std::filesystem::path constantes = sources / "data" / "models" / "modes_paiement.h";
    const std::filesystem::path libelles = sources / "shared" / "modes_paiement.cpp";
    // Both files must exist before the walk: if one had moved, the comparison below would no
    // longer exempt it and its own literals would be reported.
    ASSERT_TRUE(std::filesystem::is_regular_file(constantes)) << constantes.string();
    ASSERT_TRUE(std::filesystem::is_regular_file(libelles)) << libelles.string();

    // Paths are compared as written, not resolved on disk, so the exemptions need the walk to give
    // paths that start with the same `sources`.
    const int files = forEachSource(sources, [&](const std::filesystem::path &path, const std::string &text) {
        for (const auto &literal : modePaiementLiterals(text)) {
            // Each kind has its own exempt file: a code written out in the labels' file still
            // fails, and so does a wording in the constants' file.
            if (literal.kind == Sorte::Code && path != constantes)
                ADD_FAILURE_AT(path.string().c_str(), literal.line)
                    << "a payment mode code written out: use Models::ModesPaiement (data/models/modes_paiement.h)\n    "
                    << literal.text;
            if (literal.kind == Sorte::Wording && path != libelles)
                ADD_FAILURE_AT(path.string().c_str(), literal.line)
                    << "a payment mode worded here: take Shared::libelleModePaiement\n    " << literal.text;
        }
    });
    // Without this floor, a walk that met few or no files would find nothing wrong and pass.
    EXPECT_GT(files, 500);
}

} // namespace
