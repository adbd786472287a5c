// Work put off to the next turn goes through Ui::onNextTurn: the finder on small snippets, then on
// every source file of src/, where each zero-delay timer fails the test with its file and line.
#include "checks/next_turn_rule.h"
#include "checks/sources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

TEST(NextTurnRule, FindsTheZeroDelayTimersAndNothingElse)
{
    struct Case {
        const char *code;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"QTimer::singleShot(0, this, [this] { terminer(); });", {1}},
        {"QTimer::singleShot( 0 , champ, f);", {1}},
        {"QTimer::singleShot(0, [] {});", {1}},
        {"QTimer::singleShot(0ms, this, f);", {1}},
        {"QTimer::singleShot(std::chrono::milliseconds(0), this, f);", {1}},
        {"QTimer::singleShot(milliseconds{0}, this, f);", {1}},
        {"f();\nQTimer::singleShot(0, this, [this] {\n    g();\n});\nQTimer::singleShot(0, this, h);", {2, 5}},
        // A delay, another timer, or only words about one.
        {"QTimer::singleShot(10, this, f);", {}},
        {"QTimer::singleShot(600, qApp, [] {});", {}},
        {"QTimer::singleShot(0x10, this, f);", {}},
        {"horloge->singleShot(std::chrono::seconds(1), [this] { tic(); });", {}},
        {"QTimer::singleShot(kDelai, this, f);", {}},
        {"Ui::onNextTurn(this, [this] { terminer(); });", {}},
        {"// not QTimer::singleShot(0, this, f)\n/* singleShot(0, a, b) */", {}},
        {"const char *t = \"singleShot(0, this, f)\";", {}},
    };
    // Comparing whole lists makes an unwanted finding fail just as a missed one does.
    for (const Case &c : cases) {
        std::vector<int> lines;
        for (const auto &found : zeroDelayTimers(c.code))
            lines.push_back(found.line);
        EXPECT_EQ(lines, c.lines) << c.code;
    }
}

// Checks the two things a failure message is built from: a line number counted from 1 and that
// line's text without its indent.
TEST(NextTurnRule, NamesTheLineItFound)
{
    const auto found = zeroDelayTimers("void f()\n{\n    QTimer::singleShot(0, this, g);\n}\n");
    // This has to stop the test, since indexing an empty result below would be undefined
    // behaviour.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].text, "QTimer::singleShot(0, this, g);");
}

TEST(NextTurnRule, SourcesPutWorkOffThroughOnNextTurn)
{
    const std::filesystem::path sources = sourcesDuProjet();
    const int files = forEachSource(sources, [](const std::filesystem::path &path, const std::string &text) {
        // The failure is not fatal, so a single run lists the timers of the whole tree, and it is
        // placed at the source's own line instead of in this test.
        for (const auto &found : zeroDelayTimers(text))
            ADD_FAILURE_AT(path.string().c_str(), found.line)
                << "a zero-delay timer: put the work off with Ui::onNextTurn(owner, fn) (framework/ui/next_turn.h)\n    "
                << path.filename().string() << " | " << found.text;
    });
    // A wrong root would give no file and so no finding; the count turns that silent pass into a
    // failure.
    EXPECT_GT(files, 100) << "the sources were not found under " << sources.string();
}

} // namespace
