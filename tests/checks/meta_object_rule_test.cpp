// Each class moc reads is compiled with the file that implements it: the source beside its header
// includes the moc output. Left to the build's one file of every moc output, that file grew to the
// costliest unit of the build, as long as all the others together would take on one core.
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

using namespace Kovalu::Checks;

namespace {

TEST(MocRule, EachSourceBesideAMocHeaderIncludesItsOutput)
{
    static const std::regex kMacro(R"(^\s*Q_(OBJECT|GADGET|NAMESPACE)\b)", std::regex::multiline);
    std::vector<std::string> fautes;
    int entetes = 0;
    forEachSource(sourcesDuProjet(), [&](const std::filesystem::path &chemin, const std::string &texte) {
        if (chemin.extension() != ".h" || !std::regex_search(texte, kMacro))
            return;
        std::filesystem::path source = chemin;
        source.replace_extension(".cpp");
        if (!std::filesystem::exists(source))
            return; // nothing of it to compile beside: the build's own file takes it
        ++entetes;
        const std::string inclusion = "#include \"moc_" + chemin.stem().string() + ".cpp\"";
        if (texteDuFichier(source).find(inclusion) == std::string::npos)
            fautes.push_back(source.lexically_relative(sourcesDuProjet()).string() + ": " + inclusion);
    });
    EXPECT_GT(entetes, 100);
    std::string liste;
    for (const std::string &f : fautes)
        liste += "\n  " + f;
    EXPECT_TRUE(fautes.empty()) << "sources that do not include their header's moc output:" << liste;
}

} // namespace
