// The co_await forms that g++ 12 miscompiles (docs/coroutines.md): the finder on small snippets,
// then on every source file of src/, where each finding fails the test with its file and line.
#include "checks/coroutine_rule.h"
#include "checks/sources.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Kovalu::Checks;

namespace {

struct Case {
    const char *code;
    std::vector<Form> forms; // in line order
};

std::vector<Form> formsOf(const std::string &code)
{
    std::vector<Form> forms;
    for (const auto &finding : forbiddenAwaits(code))
        forms.push_back(finding.form);
    return forms;
}

TEST(CoroutineRule, FindsTheForbiddenFormsAndOnlyInsideACoAwait)
{
    using F = Form;
    const Case cases[] = {
        // Forms that g++ 12 compiles right.
        {"co_await f(T(1));", {}},
        {"auto x = co_await f(local, std::move(other), makeT(1), a + b);", {}},
        {"co_return co_await db.run([&](Connection &c) { return c.count({1, 2}); });", {}},
        {"co_await f([this, &x] { return x ? 1 : 2; });", {}},
        {"auto task = f(S{1}, [=] { return s; }, c ? a : b);\nco_await std::move(task);", {}},
        {"const bool ok = co_await f(T(1));\nif (ok) co_return 1;", {}},
        {"if (auto v = co_await f(); v) co_return 1;", {}},
        {"for (auto x = co_await f(); x < 3; ++x) {}", {}},
        {"for (auto x : co_await f()) {}", {}},
        {"if (auto v = co_await f(a)) co_return *v;", {}},
        {"while (const bool more = co_await f()) {}", {}},
        {"if (a) co_await f(T(1));", {}},
        {"if (a ? b : c) { co_await f(x); }", {}},
        {"S s{1};\nco_await f(s);", {}},
        {"auto [a, b] = co_await f();\nconst auto &[c, d] = co_await g(a[1]);", {}},
        {"// co_await f(S{1});\n/* co_await f(c ? a : b); */ co_await f(u\"{?}\"_s, '{', \"[=]\");", {}},
        {"co_await f(R\"x(S{1} ? [=] )x\");", {}},
        {"#define AWAIT(x) co_await f(S{x})\nco_await g(1'000);", {}},
        {"Task<> Widget::load() const {\n    co_await f(x);\n}", {}},
        {"auto run = [=]() -> Task<int> { co_return co_await f(x); };", {}},
        {"launch([=]() -> Task<> {\n    co_await f(x);\n}());", {}},
        // Forms that are destroyed twice, or resumed wrongly.
        {"co_await f(S{1, T(2)});", {F::BracedInit}},
        {"co_await f(S{.t = T(2)});", {F::BracedInit}},
        {"co_await f(x, {1, 2});", {F::BracedInit}},
        {"auto v = S{1}.t + co_await f();", {F::BracedInit}},
        {"co_await f([=] { return s; });", {F::CopyCapture}},
        {"co_await f([s] { return s; });", {F::CopyCapture}},
        {"co_await f([&a, b = std::move(c)] { return b; });", {F::CopyCapture}},
        {"co_await f([this, s](Connection &c) mutable -> int { return s; });", {F::CopyCapture}},
        {"co_await f(ok ? a : QString());", {F::Conditional}},
        {"if (co_await f(QStringLiteral(\"x\")))\n    co_return 1;", {F::AwaitInCondition}},
        {"while (!co_await f(T(1))) {}", {F::AwaitInCondition}},
        {"switch (co_await f()) {}", {F::AwaitInCondition}},
        {"for (int i = 0; co_await f(i); ++i) {}", {F::AwaitInCondition}},
        {"if (x = co_await f()) {}", {F::AwaitInCondition}},
        {"if (x; (co_await f()).isEmpty()) {}", {F::AwaitInCondition}},
        {"if (a)\n    co_await f(S{1});\nelse\n    co_await g([=] {});", {F::BracedInit, F::CopyCapture}},
        {"co_return co_await f(S{1}, [=] {}, a ? b : c);", {F::BracedInit, F::CopyCapture, F::Conditional}},
        {"co_await f([&] { co_await g(S{1}); });", {F::BracedInit}},
        // A co_return of a member moves it away; of a local, a call's result or a copy it does not matter.
        {"co_return _cache;", {F::ReturnedMember}},
        {"co_return *_reponse;", {F::ReturnedMember}},
        {"co_return this->cache;", {F::ReturnedMember}},
        {"co_return _lignes[i + 1].nom;", {F::ReturnedMember}},
        {"co_return _etat.boutique->id;", {F::ReturnedMember}},
        {"co_return resultat;", {}},
        {"co_return *trouve;", {}},
        {"co_return _cache.value(cle);", {}},
        {"co_return QString(_nom);", {}},
        {"co_return _a + _b;", {}},
        {"co_return co_await _client.lire();", {}},
        {"co_return;", {}},
        // A wait on a dialog's closing, or on a destruction, never resumes once the object is deleted first.
        {"co_await qCoro(dialogue, &QDialog::finished);", {F::WindowSignal}},
        {"const int code = co_await qCoro(d.get(), &QDialog::accepted);", {F::WindowSignal}},
        {"co_await qCoro(page, &QObject::destroyed);", {F::WindowSignal}},
        {"co_await qCoro(&_secousse, &QAbstractAnimation::finished);", {}},
        {"co_await qCoro(reply.get()).waitForFinished();", {}},
        {"co_await Shared::attendreFin(dialogue);", {}},
    };
    for (const auto &test : cases)
        EXPECT_EQ(formsOf(test.code), test.forms) << test.code;
}

TEST(CoroutineRule, NamesTheLineOfTheOffendingToken)
{
    const auto findings = forbiddenAwaits("Task<> f()\n{\n    co_await g(1,\n               S{2});\n}\n");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 4);
    EXPECT_EQ(findings[0].text, "S{2});");
}

TEST(CoroutineRule, FindsTheQPointerGuardsOfCoroutines)
{
    const struct {
        const char *code;
        size_t guards;
    } cases[] = {
        // A coroutine guarding its widget: a local made from `this`, or a QPointer parameter.
        {"Task<> Ecran::charger()\n{\n    QPointer<Ecran> moi(this);\n    co_await f();\n    if (moi) g();\n}", 1},
        {"Task<> Ecran::charger() {\n    QPointer<Ns::Ecran> moi{this};\n    co_await f();\n}", 1},
        {"Task<> Ecran::charger() {\n    QPointer<Ecran> moi = this;\n    co_return co_await f();\n}", 1},
        {"Task<> Ecran::payer(QPointer<Ecran> moi, int n) {\n    co_await f(n);\n}", 1},
        {"auto t = [](QPointer<Ecran> moi) -> Task<> { co_await f(); };", 1},
        {"void Ecran::ouvrir() {\n    [](QPointer<Ecran> moi) -> Task<> { co_await f(moi); }(QPointer(this));\n}", 1},
        {"Task<> Ecran::charger() const noexcept {\n    QPointer<Ecran> moi(this);\n    co_await f();\n}", 1},
        // Sound: the token, a QPointer that a plain function or a handler holds, one made from
        // another object, and one in a handler lambda inside a coroutine.
        {"Task<> Ecran::charger() {\n    const Async::StopToken stop = _lifetime.token();\n    co_await f();\n}", 0},
        {"void Ecran::construire() {\n    QPointer<Ecran> moi(this);\n    connect(b, &B::clicked, [moi] { if (moi) moi->f(); });\n}", 0},
        {"Task<> ouvrir(QWidget *w) {\n    QPointer<Dialogue> d = new Dialogue(w);\n    co_await f(d);\n}", 0},
        {"Task<> Ecran::charger() {\n    auto h = [this] { QPointer<Ecran> moi(this); return moi; };\n    co_await f(h);\n}", 0},
        {"Ecran::Ecran(QWidget *p) : QWidget(p), _a(1), _b{2} {\n    QPointer<Ecran> moi(this);\n}", 0},
        {"void Ecran::f(QPointer<QWidget> w) {\n    if (w) w->show();\n}", 0},
        {"Task<> envoyer(StopToken stop, QPointer<Bouton> &bouton) {\n    co_await f(stop);\n}", 0},
        {"Task<> Ecran::charger() {\n    // QPointer<Ecran> moi(this);\n    co_await f();\n}", 0},
    };
    for (const auto &test : cases) {
        const auto findings = pointerGuards(test.code);
        EXPECT_EQ(findings.size(), test.guards) << test.code;
        for (const auto &finding : findings)
            EXPECT_EQ(finding.form, Form::PointerGuard) << test.code;
    }
    const auto findings = pointerGuards("Task<> Ecran::charger()\n{\n    QPointer<Ecran> moi(this);\n    co_await f();\n}\n");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].line, 3);
    EXPECT_EQ(findings[0].text, "QPointer<Ecran> moi(this);");
}

TEST(CoroutineRule, FindsTheCatchAllsThatSwallowAStop)
{
    const struct {
        const char *code;
        std::vector<int> lines;
    } cases[] = {
        // A stop of the awaited task ends in the catch-all: the page closed meanwhile goes on.
        {"try {\n    co_await f();\n} catch (...) {\n}", {3}},
        {"try {\n    x = co_await f();\n} catch (const std::exception &e) {\n    g(e);\n} catch (...) {\n    h();\n}", {5}},
        {"try {\n    auto t = f();\n    co_await std::move(t);\n} catch (...) {\n    m = messageErreur(std::current_exception());\n}", {4}},
        {"try {\n    try {\n        co_await f();\n    } catch (const Async::Cancelled &) {\n        throw;\n    }\n} catch (...) {\n}", {7}},
        {"try {\n    co_return co_await f();\n} catch (...) {\n    co_return std::nullopt;\n}", {3}},
        {"try { co_await f(); } catch (...) { if (x) throw; }", {1}},
        {"try { co_await f(); } catch (const Http::CancelledError &) { throw; } catch (...) {}", {1}},
        // Let through: a handler of the stop before it, a rethrow, or the exception kept for later.
        {"try {\n    co_await f();\n} catch (const Async::Cancelled &) {\n    throw;\n} catch (...) {\n}", {}},
        {"try { co_await f(); } catch (Cancelled &) { fini(); throw; } catch (const Core::AppException &) {} catch (...) {}", {}},
        {"try { co_await f(); } catch (...) {\n    nettoyer();\n    throw;\n}", {}},
        {"try { co_await f(); } catch (...) { echec = std::current_exception(); }\nif (echec) std::rethrow_exception(echec);", {}},
        // No co_await in the try, or only in a lambda it builds: nothing of this coroutine to stop.
        {"try {\n    f();\n} catch (...) {\n}", {}},
        {"try {\n    launch([&]() -> Task<> { co_await f(); }());\n} catch (...) {\n}", {}},
        {"// try { co_await f(); } catch (...) {}\nconst char *t = \"try { co_await f(); } catch (...) {}\";", {}},
        {"try { co_await f(); } catch (const std::exception &) {}", {}},
    };
    for (const auto &test : cases) {
        std::vector<int> lines;
        for (const auto &finding : swallowedStops(test.code)) {
            EXPECT_EQ(finding.form, Form::SwallowedStop) << test.code;
            lines.push_back(finding.line);
        }
        EXPECT_EQ(lines, test.lines) << test.code;
    }
}

// The places found before the check existed, by file name and line text, each to be fixed and
// then removed from the list; a new place fails at once.
std::multimap<std::string, std::string> pending(const std::filesystem::path &list)
{
    std::multimap<std::string, std::string> entries;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find(" | ");
        if (line.empty() || line.front() == '#' || bar == std::string::npos)
            continue;
        entries.emplace(line.substr(0, bar), line.substr(bar + 3));
    }
    return entries;
}

// The source tree: the build folders of the presets lie inside it.
std::filesystem::path sourceTree()
{
    for (auto folder = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder / "src" / "framework") && std::filesystem::is_directory(folder / "tests" / "checks"))
            return folder;
    }
    return {};
}

TEST(CoroutineRule, SourcesHaveNoForbiddenForm)
{
    const std::filesystem::path tree = sourceTree();
    ASSERT_FALSE(tree.empty()) << "no source tree above " << QCoreApplication::applicationDirPath().toStdString();
    const std::filesystem::path sources = tree / "src";
    auto known = pending(tree / "tests" / "checks" / "coroutine_rule_pending.txt");

    const int files = forEachSource(sources, [&known](const std::filesystem::path &path, const std::string &text) {
        const std::string name = path.filename().string();
        for (const auto &finding : forbiddenAwaits(text)) {
            auto [first, last] = known.equal_range(name);
            const auto found = std::find_if(first, last, [&](const auto &k) { return k.second == finding.text; });
            if (found != last) {
                known.erase(found);
                continue;
            }
            ADD_FAILURE_AT(path.string().c_str(), finding.line)
                << explain(finding.form) << "\n    " << name << " | " << finding.text;
        }
    });
    EXPECT_GT(files, 100);
    for (const auto &[name, text] : known)
        ADD_FAILURE() << "coroutine_rule_pending.txt: no longer found, remove it: " << name << " | " << text;
}

// A coroutine of the application stops through a stop token, never through a QPointer of its own
// (framework/, which makes the tokens, ties a task to an object's life by one internally).
TEST(CoroutineRule, SourcesGuardNoCoroutineWithAQPointer)
{
    const std::filesystem::path tree = sourceTree();
    ASSERT_FALSE(tree.empty()) << "no source tree above " << QCoreApplication::applicationDirPath().toStdString();
    const int files = forEachSource(tree / "src", [&tree](const std::filesystem::path &path, const std::string &text) {
        if (*std::filesystem::relative(path, tree / "src").begin() == "framework")
            return;
        for (const auto &finding : pointerGuards(text))
            ADD_FAILURE_AT(path.string().c_str(), finding.line)
                << explain(finding.form) << "\n    " << path.filename().string() << " | " << finding.text;
    });
    EXPECT_GT(files, 100);
}

// A `catch (...)` after a co_await lets a stop through (framework/, which forwards every outcome
// of a task by exception_ptr, is left out).
TEST(CoroutineRule, SourcesLetAStopThroughTheirCatchAlls)
{
    const std::filesystem::path tree = sourceTree();
    ASSERT_FALSE(tree.empty()) << "no source tree above " << QCoreApplication::applicationDirPath().toStdString();
    const int files = forEachSource(tree / "src", [&tree](const std::filesystem::path &path, const std::string &text) {
        if (*std::filesystem::relative(path, tree / "src").begin() == "framework")
            return;
        for (const auto &finding : swallowedStops(text))
            ADD_FAILURE_AT(path.string().c_str(), finding.line)
                << explain(finding.form) << "\n    " << path.filename().string() << " | " << finding.text;
    });
    EXPECT_GT(files, 100);
}

} // namespace
