/*
 * Walks a folder tree for C++ files and hands the path and whole text of each to a callback. The
 * order is whatever the directory iterator gives, so a visitor must not depend on it.
 */
#include "checks/sources.h"

#include <fstream>
#include <sstream>

namespace Kovalu::Checks {

std::filesystem::path sourcesDuProjet()
{
    return std::filesystem::path(KOVALU_SOURCE_DIR) / "src";
}

std::string texteDuFichier(const std::filesystem::path &chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream texte;
    texte << in.rdbuf();
    return texte.str();
}

int forEachSource(const std::filesystem::path &dossier, const VisiteSource &visite)
{
    int fichiers = 0;
    for (const auto &entree : std::filesystem::recursive_directory_iterator(dossier)) {
        const auto extension = entree.path().extension();
        if (!entree.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        ++fichiers;
        // The text is a temporary: tokens viewing it must not be kept after the visitor returns.
        visite(entree.path(), texteDuFichier(entree.path()));
    }
    return fichiers;
}

} // namespace Kovalu::Checks
