// The router's flows: results awaited from pages and dialogs, navigations asked for during a
// navigation, back presses from the keyboard and the mouse, screens built from the route state.
#include "framework/router/router.h"
#include "framework/state/state.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Kovalu::Router;
namespace Async = Kovalu::Async;
namespace State = Kovalu::State;
using Kovalu::Testing::await;
using Kovalu::Testing::waitUntil;

namespace {

// The label's text is the URI the page was built for, so a test can tell from the widget alone
// which page is on screen.
class Page : public QLabel {
public:
    explicit Page(const RouteState &state) : QLabel(state.uri) {}
};

PageBuilder page()
{
    return [](const RouteState &state) { return new Page(state); };
}

// Bottom of the stack first: a go to "/" followed by a push of /produits/12 gives {"/",
// "/produits/12"}.
QStringList uris(const Router &router)
{
    QStringList list;
    for (const auto &state : router.stack())
        list << state.uri;
    return list;
}

// Extra routes are added after the four fixed ones, in the order given. No initial location is
// set, and the tests count on a new router standing at "/".
RouterConfig table(std::vector<std::variant<Route, ShellRoute>> extra = {})
{
    RouterConfig config{.routes = {Route{.path = "/", .builder = page()},
                                   Route{.path = "/scanner", .builder = page()},
                                   Route{.path = "/produits/:id", .builder = page()},
                                   Route{.path = "/choix", .builder = page(), .dialog = true}}};
    for (auto &route : extra)
        config.routes.push_back(std::move(route));
    return config;
}

// Looks through the whole application, since a QDialog is a window of its own even with a parent.
// Hidden dialogs are skipped, so one that was closed but not yet deleted counts as gone; null
// means none is on screen.
QDialog *openDialog()
{
    for (auto *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// Each case pushes on a fresh router, closes the page its own way, then awaits the result. A
// closing that brings no QString must still end the wait, with nullopt, or the caller would hang.
TEST(RouterFlow, APushedPageOrDialogGivesTheResultItWasPoppedWith)
{
    // Belongs to the pop(42) case, where an int meets a push<QString>. Declared outside the loop,
    // it lasts through all the cases.
    const Kovalu::Testing::ExpectedQtWarning avertissementAutreType(QStringLiteral("popped with a result of another type"));
    struct Case {
        const char *name;
        const char *location;
        std::function<void(Router &)> close;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"popped with a value", "/scanner", [](Router &r) { r.pop(QString("3017620422003")); }, "3017620422003"},
        {"popped without one", "/scanner", [](Router &r) { r.pop(); }, std::nullopt},
        {"popped with a value of another type", "/scanner", [](Router &r) { r.pop(42); }, std::nullopt},
        {"left by go", "/scanner", [](Router &r) { r.go("/produits/1"); }, std::nullopt},
        {"replaced", "/scanner", [](Router &r) { r.replace("/produits/2"); }, std::nullopt},
        {"a dialog popped with a value", "/choix", [](Router &r) { r.pop(QString("espèces")); }, "espèces"},
        {"a dialog closed by the user", "/choix", [](Router &) { openDialog()->reject(); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Router router(table());
        router.view()->resize(400, 300);
        router.view()->show();
        // The push has to act before it returns, as the next line checks. Its task is kept and
        // awaited after the closing: awaited here, nothing would ever end it.
        auto result = router.push<QString>(c.location);
        EXPECT_EQ(router.location(), c.location);
        if (QString(c.location) == "/choix") {
            ASSERT_TRUE(openDialog());
            const auto *shown = qobject_cast<QStackedWidget *>(router.view())->currentWidget();
            EXPECT_EQ(qobject_cast<const QLabel *>(shown)->text(), "/") << "the page under the dialog stays shown";
        }
        c.close(router);
        EXPECT_EQ(await(std::move(result)), c.expected);
        EXPECT_EQ(openDialog(), nullptr);
    }
}

// A navigation asked for while another runs is queued, not nested. The test asks from a builder,
// from a locationChanged listener and from a coroutine resumed by a pop.
TEST(RouterFlow, NavigationsAskedForDuringANavigationRunAfterItInOrder)
{
    // The builder has to exist before the router it calls, so it captures this pointer by
    // reference and reads it when it runs. It must be set before the first go to /caisse; building
    // the router at "/" does not call that builder.
    Router *self = nullptr;
    Router router(table({Route{.path = "/caisse",
                               .builder = [&](const RouteState &state) {
                                   self->push("/produits/7"); // while /caisse is being built
                                   return new Page(state);
                               }}}));
    self = &router;
    QStringList told;
    // Connected after construction, so the list starts with the first go.
    QObject::connect(&router, &Router::locationChanged, &router, [&](const QString &location) {
        told << location;
        if (location == "/produits/7")
            router.push("/scanner"); // from a listener of the first move
    });
    router.go("/caisse");
    // The go sets the stack to /caisse; the builder's push then adds /produits/7, whose signal
    // asks for /scanner. All three are done when go returns, as nothing here waits for the event
    // loop.
    EXPECT_EQ(uris(router), (QStringList{"/caisse", "/produits/7", "/scanner"}));
    EXPECT_EQ(told, (QStringList{"/caisse", "/produits/7", "/scanner"}));
    EXPECT_EQ(qobject_cast<QLabel *>(router.currentPage())->text(), "/scanner");

    // A caller resumed by a page's result finds the pop settled; what it asks for runs after it.
    auto scanThenShow = [&]() -> Async::Task<> {
        const auto code = co_await router.push<QString>("/scanner");
        EXPECT_EQ(router.location(), "/") << "resumed once the scanner has left the stack";
        router.push("/produits/" + code.value_or("aucun"));
        EXPECT_EQ(router.location(), "/") << "queued behind the pop that resumed it";
    };
    router.go("/");
    // The coroutine must already be suspended on its push when this returns, because the pop below
    // is meant for its scanner page. The lambda has a name so that it outlives the task, which
    // still reads its captures after resuming.
    auto flow = scanThenShow();
    router.pop(QString("12"));
    await(std::move(flow));
    // The "12" given to pop came back through co_await and made the new location; a lost result
    // would have given /produits/aucun.
    EXPECT_EQ(uris(router), (QStringList{"/", "/produits/12"}));
}

// Four presses from a stack of /ventes/4 and /ventes/5: the interceptor takes the first, the
// second pops, the third reaches the shell's rule, the fourth is declined by it.
TEST(RouterFlow, BackPressesReachInterceptorsThenPopThenTheShellRule)
{
    struct Case {
        const char *name;
        std::function<void(QWidget *target)> press;
    };
    const std::vector<Case> cases = {
        {"Escape", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Alt+Left", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
        {"the mouse back button", [](QWidget *w) { QTest::mouseClick(w, Qt::BackButton); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int shellRule = 0;
        // The field gets an object name so the test can find it inside whichever page is current.
        auto editor = [](const RouteState &) {
            auto *box = new QWidget;
            auto *field = new QLineEdit(box);
            field->setObjectName("champ");
            (new QVBoxLayout(box))->addWidget(field);
            return box;
        };
        Router router(table({ShellRoute{.builder = [](Router &, QStackedWidget *pages) { return pages; },
                                        .routes = {Route{.path = "/ventes", .builder = editor},
                                                   Route{.path = "/ventes/:id", .builder = editor}},
                                        .onBack = [&](Router &r) {
                                            // Counted before the decision, so a declined press
                                            // counts too: that is why the last check expects 2.
                                            ++shellRule;
                                            if (r.location() == "/ventes")
                                                return false;
                                            r.go("/ventes");
                                            return true;
                                        }}}));
        // The view sits in a window of the host: the presses are caught at that window.
        QWidget window;
        (new QVBoxLayout(&window))->addWidget(router.view());
        window.resize(400, 300);
        window.show();
        router.go("/ventes/4");
        router.push("/ventes/5");
        bool locked = true;
        QObject gate;
        // std::exchange returns true once and leaves false behind, so the interceptor takes the
        // first press and declines the later ones.
        router.addBackInterceptor(&gate, [&] { return std::exchange(locked, false); });
        // Looked up again for each press: after a pop or a go the current page is another one,
        // with its own field.
        auto field = [&] { return router.currentPage()->findChild<QLineEdit *>("champ"); };

        c.press(field()); // the interceptor takes it
        EXPECT_EQ(router.location(), "/ventes/5");
        c.press(field()); // a pop
        EXPECT_EQ(router.location(), "/ventes/4");
        EXPECT_EQ(shellRule, 0);
        c.press(field()); // nothing to pop: the shell's rule, to the first tab
        EXPECT_EQ(router.location(), "/ventes");
        EXPECT_EQ(shellRule, 1);
        c.press(field()); // the shell declines: the press goes on up
        EXPECT_EQ(shellRule, 2);
        EXPECT_EQ(router.location(), "/ventes");
    }
}

// Back over a dialog counts as the user closing it: the route leaves the stack and the awaited
// result is nullopt.
TEST(RouterFlow, BackOverADialogRouteClosesTheDialogWithoutResult)
{
    Router router(table());
    router.view()->resize(400, 300);
    router.view()->show();
    bool underTookIt = false;
    // Registered before the push, while the current page is still "/". If it were asked, it would
    // set the flag and take the press, leaving the dialog open.
    router.addBackInterceptor(router.currentPage(), [&] { return underTookIt = true; });
    auto result = router.push<QString>("/choix");
    auto *dialog = openDialog();
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog, Qt::BackButton);
    EXPECT_FALSE(underTookIt) << "the page under the dialog is not what the user sees";
    EXPECT_EQ(router.location(), "/");
    EXPECT_EQ(await(std::move(result)), std::nullopt);
}

// A screen built with the container and its route state, and one that needs the container only.
class ProductScreen : public QLabel {
public:
    // A missing query value becomes an empty string. extraAs is tested before it is dereferenced,
    // as a route opened without a QString extra has nothing to point to.
    ProductScreen(State::ProviderContainer &container, const RouteState &state)
        : container(&container), id(state.param("id")), tab(state.queryValue("onglet").value_or("")),
          from(state.extraAs<QString>() ? *state.extraAs<QString>() : QString())
    {
    }
    State::ProviderContainer *container;
    QString id, tab, from;
};

class HelpScreen : public QLabel {
public:
    explicit HelpScreen(State::ProviderContainer &container) : container(&container) {}
    State::ProviderContainer *container;
};

TEST(RouterFlow, TheRouteHelperBuildsScreensWithTheContainerAndTheRouteState)
{
    // Declared before the router, so it outlives the screens that keep a pointer to it.
    State::ProviderContainer container;
    Router router({.routes = {Route{.path = "/", .builder = page()},
                              screen<ProductScreen>(container, {.path = "/produits/:id", .keepAlive = true}),
                              screen<HelpScreen>(container, {.path = "/aide"})}});
    // Each part feeds one field: "12" from the path, "stock" from the query, "caisse" from the
    // extra object.
    router.go("/produits/12?onglet=stock", QString("caisse"));
    // dynamic_cast, because the screen classes have no Q_OBJECT, which qobject_cast requires.
    const auto *product = dynamic_cast<ProductScreen *>(router.currentPage());
    ASSERT_TRUE(product);
    EXPECT_EQ(product->container, &container);
    EXPECT_EQ(product->id, "12");
    EXPECT_EQ(product->tab, "stock");
    EXPECT_EQ(product->from, "caisse");
    router.go("/aide");
    const auto *help = dynamic_cast<HelpScreen *>(router.currentPage());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->container, &container);
}

// A builder's exception must not escape push: the route still takes its place on the stack,
// carries an error, and can be popped like another.
TEST(RouterFlow, APageThatFailsToBuildShowsTheErrorPageAndIsReported)
{
    QStringList reported;
    auto previous = Async::setUnhandledHandler([&](std::exception_ptr e) { reported << Async::describe(e); });
    Router router(table({Route{.path = "/cassee", .builder = [](const RouteState &) -> QWidget * {
                                   throw std::runtime_error("constructeur en panne");
                               }}}));
    router.push("/cassee");
    // Put back before the checks: an ASSERT that fails leaves the test at once, and the handler
    // would then keep a reference to the dead list.
    Async::setUnhandledHandler(previous);
    EXPECT_EQ(router.location(), "/cassee");
    // The page's error is a general sentence; the exception's own text goes to the handler.
    EXPECT_EQ(router.current().error, "Cette page n'a pas pu s'ouvrir.");
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].endsWith("constructeur en panne"));
    router.pop();
    EXPECT_EQ(router.location(), "/");
}

} // namespace
