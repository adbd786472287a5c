#pragma once

// The sources the checks read: one walk of a folder's .cpp and .h files for every rule.
#include <filesystem>
#include <functional>
#include <string>

namespace Kovalu::Checks {

// src/ of the tree this program was built from.
std::filesystem::path sourcesDuProjet();

// The bytes of a file, as text.
std::string texteDuFichier(const std::filesystem::path &chemin);

using VisiteSource = std::function<void(const std::filesystem::path &chemin, const std::string &texte)>;

// Calls `visite(chemin, texte)` for each .cpp and .h under `dossier`; returns how many.
int forEachSource(const std::filesystem::path &dossier, const VisiteSource &visite);

} // namespace Kovalu::Checks
