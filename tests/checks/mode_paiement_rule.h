#pragma once

// Finds what only the payment modes' own files may write: a mode's code as a literal ("ESPECES",
// "MOBILE_MONEY", "MIXTE", "CREDIT", also quoted inside SQL text) and a mode's wording ("Par
// téléphone", "Espèces + téléphone"), which only a second labeller would spell out. The codes are
// named once in data/models/modes_paiement.h (Models::ModesPaiement) and worded once by
// Shared::libelleModePaiement (shared/modes_paiement.cpp). Comments are not read.
//   for (const auto &f : Checks::modePaiementLiterals(text)) report(f.line, f.text);
#include <string>
#include <string_view>
#include <vector>

namespace Kovalu::Checks {

struct ModePaiementLiteral {
    enum class Kind { Code, Wording };
    Kind kind;
    int line;         // 1-based
    std::string text; // that line, trimmed
};

std::vector<ModePaiementLiteral> modePaiementLiterals(std::string_view source);

} // namespace Kovalu::Checks
