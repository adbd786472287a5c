// One way for each of these, held here: the time through the application's clock, a closed till
// known by its exception's type, the receipt settings through their one provider, the side menu
// opened from a page through the kit's MenuButton. The finders on small snippets, then the sources of src/, where
// each place that goes around fails the test with its file and line.
#include "checks/clock_rule.h"
#include "checks/sources.h"
#include "checks/tokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

const std::filesystem::path kSources = sourcesDuProjet();

TEST(ClockRule, FindsTheReadsOfTheMachinesClockAndNotTheDurations)
{
    const struct {
        const char *code;
        std::vector<int> lines;
    } cases[] = {
        {"const QDateTime t = QDateTime::currentDateTime();", {1}},
        {"f(QDateTime::currentDateTimeUtc().toString());", {1}},
        {"const QDateTime minuit(QDate::currentDate(), QTime(0, 0));", {1}},
        {"auto h = QTime::currentTime();\nauto ms = QDateTime::currentMSecsSinceEpoch();", {1, 2}},
        {"qint64 s = QDateTime::currentSecsSinceEpoch();", {1}},
        {"const auto t = std::chrono::system_clock::now();", {1}},
        {"const std::time_t t = std::time(nullptr);", {1}},
        {"void f(const QDateTime &maintenant = QDateTime::currentDateTime());", {1}},
        // The application's clock, a duration, or only words about the machine's.
        {"const QDateTime t = horloge->now();", {}},
        {"const QDateTime t = ref.read(Core::horlogeProvider)->now().toLocalTime();", {}},
        {"QElapsedTimer chrono;\nchrono.start();\nconst auto d = std::chrono::steady_clock::now();", {}},
        {"// not QDateTime::currentDateTime()\nconst char *t = \"QDate::currentDate()\";", {}},
        {"QDate currentDate = jour;\nconst QTime t = debut.currentTime;", {}},
    };
    for (const auto &c : cases) {
        std::vector<int> lines;
        for (const auto &read : directClockReads(c.code))
            lines.push_back(read.line);
        EXPECT_EQ(lines, c.lines) << c.code;
    }
}

// The features and the data layer read the time from Core::horlogeProvider (or a clock handed
// down from it: a Sync::Passe, Local::AppDatabase::maintenant), so that tests drive it and a sale,
// its order number and its receipt tell the same time.
TEST(ClockRule, FeaturesAndDataReadTheApplicationsClock)
{
    int files = 0;
    for (const char *folder : {"features", "data"}) {
        files += forEachSource(kSources / folder, [](const std::filesystem::path &path, const std::string &text) {
            for (const auto &read : directClockReads(text))
                ADD_FAILURE_AT(path.string().c_str(), read.line)
                    << "a read of the machine's clock: take the time from Core::horlogeProvider (core/horloge.h), "
                       "or the clock the caller hands down\n    "
                    << path.filename().string() << " | " << read.text;
        });
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << kSources.string();
}

// A closed till is known by Core::SessionRequiseException's type, with its one message: the
// server's code is read in one place, where a refusal becomes that exception.
TEST(ClosedTillRule, OnlyTheExceptionReadsTheServersCode)
{
    const std::filesystem::path lecteur = std::filesystem::path("core") / "errors" / "session_requise.h";
    int lus = 0;
    const int files = forEachSource(kSources, [&](const std::filesystem::path &path, const std::string &text) {
        std::istringstream lignes(text);
        int numero = 0;
        for (std::string ligne; std::getline(lignes, ligne);) {
            ++numero;
            if (ligne.find("SESSION_REQUISE") == std::string::npos)
                continue;
            if (std::filesystem::relative(path, kSources) == lecteur) {
                ++lus;
                continue;
            }
            ADD_FAILURE_AT(path.string().c_str(), numero)
                << "the closed till recognised by its text: catch Core::SessionRequiseException (core/errors/"
                   "session_requise.h) and show its message\n    "
                << path.filename().string() << " | " << ligne;
        }
    });
    EXPECT_GT(files, 100);
    EXPECT_EQ(lus, 1) << "the server's code, read in " << lecteur.string();
}

// The receipt settings are read through Sync::receiptConfigProvider (or Sync::reglagesRecu, which
// waits for it): its repository is the one place above the data layer that names their row, their
// table or their server copy.
TEST(ReceiptSettingsRule, OnlyTheProvidersRepositoryReadsTheirRowOrTheirServerCopy)
{
    const std::vector<std::string_view> noms = {"getRecuConfig",   "watchRecuConfig",        "upsertRecuConfig",
                                                "getRecuConfigNonSync", "LocalRecuConfig",   "LocalRecuConfigsCompanion",
                                                "localRecuConfigs", "RecuConfigApi",          "recuConfigApiProvider",
                                                "RecuConfigDistante"};
    const std::filesystem::path depot = std::filesystem::path("features") / "sync";
    int files = 0;
    for (const char *folder : {"features", "shared", "app"}) {
        files += forEachSource(kSources / folder, [&](const std::filesystem::path &path, const std::string &text) {
            const auto relatif = std::filesystem::relative(path, kSources);
            if (relatif.parent_path() == depot && relatif.stem() == "recu_config_repository")
                return;
            int derniere = 0;
            for (const Token &t : tokens(text)) {
                const bool ligne = t.kind == Kind::Word && std::find(noms.begin(), noms.end(), t.text) != noms.end();
                const bool table = t.kind == Kind::Literal && t.text.find("local_recu_configs") != std::string_view::npos;
                if ((!ligne && !table) || t.line == derniere)
                    continue;
                derniere = t.line;
                ADD_FAILURE_AT(path.string().c_str(), t.line)
                    << "the receipt settings read around their provider: watch Sync::receiptConfigProvider, or await "
                       "Sync::reglagesRecu (features/sync/sync.h)\n    "
                    << path.filename().string() << " | " << lineText(text, t.line);
            }
        });
    }
    EXPECT_GT(files, 100);
}

// A feature that wants the server's catalogue asks the engine for a pass (syncComplete or
// demanderPasse): its one runner sends what waits before the download, so an edit still waiting
// is never met by an older copy of the catalogue.
TEST(CataloguePullRule, OnlyTheEngineCallsTheCataloguePull)
{
    const std::filesystem::path moteur = std::filesystem::path("features") / "sync";
    int files = 0;
    for (const char *folder : {"features", "shared", "app"}) {
        files += forEachSource(kSources / folder, [&](const std::filesystem::path &path, const std::string &text) {
            if (std::filesystem::relative(path, kSources).parent_path() == moteur)
                return;
            for (const Token &t : tokens(text)) {
                if (t.kind != Kind::Word || t.text != "pullCatalogue")
                    continue;
                ADD_FAILURE_AT(path.string().c_str(), t.line)
                    << "the catalogue pulled around the engine's order: call Sync::SyncService::syncComplete "
                       "(features/sync/sync.h), which sends what waits first\n    "
                    << path.filename().string() << " | " << lineText(text, t.line);
            }
        });
    }
    EXPECT_GT(files, 100);
}

// A screen opens the side menu through Shared::MenuButton (shared/menu_button.h), which hides on
// the desktop layout: a screen's own menu button would show beside the menu bar or open nothing.
TEST(MenuRule, ScreensOpenTheSideMenuThroughTheKitsButton)
{
    int files = forEachSource(kSources / "features", [&](const std::filesystem::path &path, const std::string &text) {
        for (const Token &t : tokens(text)) {
            if (t.kind != Kind::Word || t.text != "ouvrirMenu")
                continue;
            ADD_FAILURE_AT(path.string().c_str(), t.line)
                << "the side menu opened around the kit's button: place a Shared::MenuButton in the page's bar\n    "
                << path.filename().string() << " | " << lineText(text, t.line);
        }
    });
    EXPECT_GT(files, 100);
}

} // namespace
