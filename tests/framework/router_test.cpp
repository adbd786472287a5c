// The router: matching, redirects and their loops, the page stack, shells with living tabs.
#include "framework/router/router.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "support/test_app.h"
#include "support/qt_warnings.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Kovalu::Router;
using namespace Kovalu::State;

namespace {

// A page that remembers the state it was built with.
class PageRouteur : public QLabel {
public:
    // The base class is initialised before the members, so the URI is read before the state is
    // moved from.
    explicit PageRouteur(RouteState state) : QLabel(state.uri), state(std::move(state)) {}
    RouteState state;
};

// Gives a builder that makes a new page for each call, with its own copy of the route state.
PageBuilder pageRouteur()
{
    return [](const RouteState &state) { return new PageRouteur(state); };
}

// Null when the current page is not a PageRouteur, so check before following it where an error
// page or a frame may be shown.
const PageRouteur *top(const Router &router)
{
    return dynamic_cast<const PageRouteur *>(router.currentPage());
}

// Order matters: /commandes/nouvelle stands before /commandes/:id, which would otherwise match it
// with "nouvelle" as the id. Child paths are relative to their parent, so "details/:id" is reached
// as /sessions/details/5.
RouterConfig catalogue()
{
    return {.routes = {
                Route{.path = "/", .builder = pageRouteur()},
                Route{.path = "/commandes/nouvelle", .builder = pageRouteur()},
                Route{.path = "/commandes/:id", .builder = pageRouteur()},
                Route{.path = "/sessions",
                      .builder = pageRouteur(),
                      .routes = {Route{.path = "historique", .builder = pageRouteur()},
                                 Route{.path = "details/:id", .builder = pageRouteur()}}},
            }};
}

// One router serves all the cases, so each go must also leave nothing behind from the one before:
// parameters and query are compared whole, not key by key.
TEST(Router, MatchesPatternsParametersAndQueries)
{
    struct Case {
        QString uri;
        QString pattern;
        QHash<QString, QString> params;
        QHash<QString, QString> query;
    };
    // In the café case %C3%A9 is decoded to é and the trailing slash is dropped. In the query case
    // %20 becomes a space, "vide=" stays as a key with an empty value, and of x=1 and x=2 the
    // first is kept.
    const std::vector<Case> cases = {
        {"/", "/", {}, {}},
        {"/commandes/nouvelle", "/commandes/nouvelle", {}, {}}, // the literal route listed first wins
        {"/commandes/12", "/commandes/:id", {{"id", "12"}}, {}},
        {"/commandes/caf%C3%A9/", "/commandes/:id", {{"id", "café"}}, {}},
        {"/commandes/7?fournisseur=f%201&vide=&x=1&x=2", "/commandes/:id", {{"id", "7"}},
         {{"fournisseur", "f 1"}, {"vide", ""}, {"x", "1"}}},
        {"/sessions/details/5", "/sessions/details/:id", {{"id", "5"}}, {}},
    };
    Router router(catalogue());
    for (const auto &c : cases) {
        router.go(c.uri, QStringLiteral("objet"));
        const auto &state = router.current();
        EXPECT_EQ(state.pattern, c.pattern) << c.uri.toStdString();
        EXPECT_EQ(state.params, c.params) << c.uri.toStdString();
        EXPECT_EQ(state.query, c.query) << c.uri.toStdString();
        ASSERT_TRUE(state.extraAs<QString>());
        EXPECT_EQ(*state.extraAs<QString>(), "objet");
        EXPECT_TRUE(state.error.isEmpty());
    }
    // An unknown address does not leave the previous page in place: the current state becomes an
    // error that names it.
    router.go("/inconnue");
    EXPECT_EQ(router.current().error, "Page introuvable : /inconnue");
}

TEST(Router, NestedRoutesStackTheirParentsAndPushPopReplaceMoveTheStack)
{
    Router router(catalogue());
    // Made after the router, so the initial location is not among the recorded signals.
    QSignalSpy locations(&router, &Router::locationChanged);
    router.go("/sessions/details/5");
    // One go to a nested route puts two entries on the stack, the parent /sessions under its
    // child.
    ASSERT_EQ(router.stack().size(), 2u);
    EXPECT_EQ(router.stack()[0].uri, "/sessions");
    auto *parent = router.stack().size() ? top(router) : nullptr;
    EXPECT_EQ(parent->state.param("id"), "5");

    router.push("/commandes/1");
    router.push("/commandes/2");
    // Replaces the top entry alone: /commandes/2 goes, /commandes/3 takes its place and the depth
    // stays at four.
    router.replace("/commandes/3");
    std::vector<QString> uris;
    for (const auto &s : router.stack())
        uris.push_back(s.uri);
    EXPECT_EQ(uris, (std::vector<QString>{"/sessions", "/sessions/details/5", "/commandes/1", "/commandes/3"}));

    // Kept for its address only: its page is popped just below, so the pointer is compared but
    // must not be followed.
    auto *under = router.currentPage();
    router.pop();
    router.pop();
    router.pop();
    EXPECT_EQ(router.location(), "/sessions");
    EXPECT_FALSE(router.canPop());
    router.pop(); // nothing under the last page
    EXPECT_EQ(router.location(), "/sessions");
    EXPECT_NE(router.currentPage(), under);

    std::vector<QString> told;
    for (const auto &args : locations)
        told.push_back(args.at(0).toString());
    // Seven signals: one go, two pushes, one replace and three pops. The nested go tells its final
    // location without /sessions, and the refused fourth pop tells nothing.
    EXPECT_EQ(told, (std::vector<QString>{"/sessions/details/5", "/commandes/1", "/commandes/2", "/commandes/3",
                                          "/commandes/1", "/sessions/details/5", "/sessions"}));
}

// Redirects come from a route or from the whole table, and one chain may use both. A chain that
// fails does not throw: the router stays on the address asked for, with the chain written in its
// error.
TEST(Router, RedirectChainsAreFollowedAndLoopsEndOnAClearError)
{
    const Kovalu::Testing::ExpectedQtWarning avertissementTropLoin(QStringLiteral("Trop de redirections"));
    const Kovalu::Testing::ExpectedQtWarning avertissementBoucle(QStringLiteral("Boucle de redirections"));
    struct Case {
        QString from;
        QString landing;
        QString error;
    };
    // /a goes to /b by its route, then to /c by the table. From /long2, five hops reach /long7 and
    // pass; from /long0, the chain is given up at its sixth hop, /long6.
    const std::vector<Case> cases = {
        {"/a", "/c", ""},
        {"/boucle1", "/boucle1", "Boucle de redirections : /boucle1 → /boucle2 → /boucle1"},
        {"/long0", "/long0", "Trop de redirections : /long0 → /long1 → /long2 → /long3 → /long4 → /long5 → /long6"},
        {"/long2", "/long7", ""},
    };
    RouterConfig config{.routes = {Route{.path = "/a", .builder = pageRouteur(), .redirect = [](auto &) {
                                             return std::optional<QString>("/b");
                                         }},
                                   Route{.path = "/c", .builder = pageRouteur()},
                                   Route{.path = "/long7", .builder = pageRouteur()}},
                        .redirect = [](const RouteState &s) -> std::optional<QString> {
                            // No route is declared for /b, so the table's redirect has to be asked
                            // even where no route matches.
                            if (s.location == "/b")
                                return "/c";
                            if (s.location == "/boucle1")
                                return "/boucle2";
                            if (s.location == "/boucle2")
                                return "/boucle1";
                            // mid(5) drops "/long" and keeps the number: "/long3" gives 3, then
                            // "/long4". /long7 is left out, so the chain can end on its page.
                            if (s.location.startsWith("/long") && s.location != "/long7")
                                return QStringLiteral("/long%1").arg(s.location.mid(5).toInt() + 1);
                            return std::nullopt;
                        }};
    Router router(std::move(config));
    for (const auto &c : cases) {
        router.go(c.from);
        EXPECT_EQ(router.location(), c.landing) << c.from.toStdString();
        EXPECT_EQ(router.current().error, c.error) << c.from.toStdString();
    }
}

// handleBack returns true when something took the press, whether or not the location moved, and
// false when the caller has to act.
TEST(Router, BackGoesToVisibleInterceptorsFirstThenPops)
{
    Router router(catalogue());
    router.view()->resize(300, 200);
    router.view()->show();
    router.go("/commandes/1");
    router.push("/commandes/2");
    bool locked = true;
    QObject gate;
    // The flag is captured by reference, so the test unlocks the same interceptor later without
    // registering another.
    router.addBackInterceptor(&gate, [&] { return locked; });
    EXPECT_TRUE(router.handleBack());
    EXPECT_EQ(router.location(), "/commandes/2");
    locked = false;
    EXPECT_TRUE(router.handleBack());
    EXPECT_EQ(router.location(), "/commandes/1");
    EXPECT_FALSE(router.handleBack()); // nothing took it: the caller decides (quit)
}

// The demo-free check: a shell with two tabs, one of them guarded by a provider.
inline const StateProvider<bool> allowedProvider{[](Ref &) { return true; }, {.name = "allowed"}};

// The frame: tab buttons that follow the router, the pages under them.
class Frame : public QWidget {
public:
    // The layout takes the pages into the frame. The label is the context of the connection, so
    // the connection ends when the frame is deleted, though the router lives on.
    Frame(Router &router, QStackedWidget *pages)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(pages);
        layout->addWidget(_current = new QLabel);
        QObject::connect(&router, &Router::locationChanged, _current, &QLabel::setText);
    }
    QLabel *_current;
};

// A kept tab must come back as the same widget with its text, and a tab under guard must be left
// as soon as its provider says no.
TEST(Router, ShellTabsKeepTheirStateAndTheGuardFollowsItsProvider)
{
    ProviderContainer container;
    int frames = 0;
    // Both tabs share this builder and the page ignores its route, so the widget's address and the
    // typed text are what tell one tab from the other.
    auto editor = [](const RouteState &) {
        auto *edit = new QLineEdit;
        edit->setObjectName("editor");
        return edit;
    };
    Router router({.routes = {Route{.path = "/accueil", .builder = pageRouteur()},
                              ShellRoute{.builder =
                                             [&](Router &r, QStackedWidget *pages) {
                                                 ++frames;
                                                 return new Frame(r, pages);
                                             },
                                         .routes = {Route{.path = "/ventes", .builder = editor, .keepAlive = true},
                                                    Route{.path = "/stock",
                                                          .builder = editor,
                                                          .redirect =
                                                              [&container](const RouteState &) -> std::optional<QString> {
                                                              // Read again each time the guard runs, so the answer
                                                              // follows the provider's current value.
                                                              if (container.read(allowedProvider))
                                                                  return std::nullopt;
                                                              return "/accueil";
                                                          },
                                                          .keepAlive = true},
                                                    Route{.path = "/stock/:id", .builder = pageRouteur()}}}},
                   .initialLocation = "/ventes"});
    // Has the router check its guards again when the provider changes. Without it, the set(false)
    // below would leave /stock on screen until the next navigation.
    router.refreshOn(container, allowedProvider);
    router.view()->resize(400, 300);
    router.view()->show();

    auto *sales = qobject_cast<QLineEdit *>(router.currentPage());
    ASSERT_TRUE(sales);
    sales->setText("3 savons");
    router.go("/stock");
    auto *stock = qobject_cast<QLineEdit *>(router.currentPage());
    ASSERT_TRUE(stock && stock != sales);
    stock->setText("inventaire");
    router.push("/stock/9");
    // Leaves the stock tab while /stock/9 lies over it. The next go to /stock must show the kept
    // field again, not the pushed page.
    router.go("/ventes");
    EXPECT_EQ(router.currentPage(), sales);
    EXPECT_EQ(sales->text(), "3 savons");
    router.go("/stock");
    EXPECT_EQ(router.currentPage(), stock);
    EXPECT_EQ(stock->text(), "inventaire");
    // Moving between tabs, and pushing within one, must not build the frame again.
    EXPECT_EQ(frames, 1);
    auto *frame = dynamic_cast<Frame *>(router.view()->findChild<Frame *>());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->_current->text(), "/stock");
    EXPECT_TRUE(stock->isVisible());
    EXPECT_FALSE(sales->isVisible());

    // The move happens within set, with no turn of the event loop. It also leaves the shell, so
    // the pointers to both fields and to the frame must not be followed from here on.
    container.read(allowedProvider.notifier()).set(false); // the guard now sends away
    EXPECT_EQ(router.location(), "/accueil");
    router.go("/stock");
    EXPECT_EQ(router.location(), "/accueil");
    container.read(allowedProvider.notifier()).set(true);
    router.go("/stock");
    EXPECT_EQ(router.location(), "/stock");
    EXPECT_EQ(frames, 2); // leaving the shell took its frame and tabs with it
    // The field is a new one: the "inventaire" typed earlier went with the old frame.
    EXPECT_TRUE(qobject_cast<QLineEdit *>(router.currentPage())->text().isEmpty());
}

// Every change of the page shown goes to the transition, once, at the level that changed: the
// view between a public page and the shell's frame, the shell's pages within the frame; whether
// the moving page is its navigator's first and whether it closes.
TEST(Router, EachChangeOfThePageShownGoesToTheTransition)
{
    // One call of the transition. The stack it was given tells the level: the router's view, or
    // the pages inside the frame.
    struct Appel {
        QStackedWidget *pages;
        QString avant;
        QString page;
        bool first;
        bool closing;
    };
    std::vector<Appel> appels;
    // Widgets are turned into text at the time of the call, because a leaving page may be deleted
    // soon after. Null gives an empty string, and a widget that is not a label is taken for the
    // frame, "cadre".
    const auto nom = [](QWidget *w) {
        if (!w)
            return QString();
        const auto *page = qobject_cast<QLabel *>(w);
        return page ? page->text() : QString("cadre");
    };
    // Filled when the shell's builder runs, so it is null until the first go into the shell.
    QStackedWidget *pagesDuCadre = nullptr;
    Router router({.routes = {Route{.path = "/accueil", .builder = pageRouteur()},
                              Route{.path = "/fenetre", .builder = pageRouteur(), .dialog = true},
                              ShellRoute{.builder = [&](Router &, QStackedWidget *pages) -> QWidget * {
                                             pagesDuCadre = pages;
                                             auto *cadre = new QWidget;
                                             (new QVBoxLayout(cadre))->addWidget(pages);
                                             return cadre;
                                         },
                                         .routes = {Route{.path = "/ventes", .builder = pageRouteur(), .keepAlive = true},
                                                    Route{.path = "/stock", .builder = pageRouteur(),
                                                          .routes = {Route{.path = "detail", .builder = pageRouteur()}}}}}},
                   .initialLocation = "/accueil",
                   .transition = [&](QStackedWidget *pages, QWidget *avant, QWidget *page, const PageChange &change) {
                       appels.push_back({pages, nom(avant), nom(page), change.first, change.closing});
                       // The callback makes the switch itself, at once and without animation.
                       pages->setCurrentWidget(page);
                   }});
    router.view()->resize(400, 300);
    router.view()->show();
    // Clears the record, runs the action and returns a copy, so each step sees its own calls
    // alone. It does not wait: a transition called on a later turn would be missed.
    const auto pas = [&](const std::function<void()> &action) {
        appels.clear();
        action();
        return appels;
    };
    auto appel = pas([&] { router.go("/ventes"); });
    ASSERT_EQ(appel.size(), 1u) << "into the shell: its frame replaces the public page";
    EXPECT_EQ(appel[0].pages, router.view());
    EXPECT_EQ(appel[0].avant, "/accueil");
    EXPECT_EQ(appel[0].page, "cadre");
    EXPECT_TRUE(appel[0].first);
    EXPECT_FALSE(appel[0].closing);

    // /stock and /stock/detail both enter the stack, but a single call is expected, for the page
    // that ends up visible.
    appel = pas([&] { router.go("/stock/detail"); });
    ASSERT_EQ(appel.size(), 1u) << "a child over its parent, within the frame";
    EXPECT_EQ(appel[0].pages, pagesDuCadre);
    EXPECT_EQ(appel[0].avant, "/ventes");
    EXPECT_EQ(appel[0].page, "/stock/detail");
    EXPECT_FALSE(appel[0].first);

    appel = pas([&] { router.pop(); });
    ASSERT_EQ(appel.size(), 1u);
    EXPECT_EQ(appel[0].avant, "/stock/detail") << "the leaving page, gone from the stack already";
    EXPECT_EQ(appel[0].page, "/stock");
    // When closing, the flag speaks of the page that leaves: /stock/detail had /stock under it, so
    // it was not the first, even though the page now shown is.
    EXPECT_FALSE(appel[0].first);
    EXPECT_TRUE(appel[0].closing);

    appel = pas([&] { router.go("/ventes"); });
    ASSERT_EQ(appel.size(), 1u) << "a kept tab comes back as a first page, not as a closing";
    EXPECT_EQ(appel[0].page, "/ventes");
    EXPECT_TRUE(appel[0].first);
    EXPECT_FALSE(appel[0].closing);

    EXPECT_TRUE(pas([&] { router.push("/fenetre"); }).empty()) << "a dialog route shows itself";
    EXPECT_TRUE(pas([&] { router.pop(); }).empty()) << "and the page under it never left";
    EXPECT_TRUE(pas([&] { router.go("/ventes"); }).empty()) << "nothing changed";

    // The frame leaves as one widget, so the change belongs to the view and not to the pages
    // within the frame.
    appel = pas([&] { router.go("/accueil"); });
    ASSERT_EQ(appel.size(), 1u) << "out of the shell";
    EXPECT_EQ(appel[0].pages, router.view());
    EXPECT_EQ(appel[0].avant, "cadre");
    EXPECT_EQ(appel[0].page, "/accueil");
}

// A widget that follows a provider through a Watcher, refreshing once per turn.
class Counter : public QLabel {
public:
    // The first refresh is asked for here because it reads the provider through the watcher; later
    // changes reach the label through that reading. It also brings the count to 1 before the test
    // changes anything.
    explicit Counter(ProviderContainer &container) : _watch(this, container, [this] { refresh(); })
    {
        _watch.refresh();
    }
    void refresh()
    {
        ++refreshes;
        // The selector turns the flag into a number, so true shows "1" and false shows "0".
        setText(QString::number(_watch(allowedProvider.select([](bool b) { return b ? 1 : 0; }))));
    }
    int refreshes = 0;

private:
    Kovalu::Ui::Watcher _watch;
};

// Three changes within one turn must cost one refresh: the count stays at 1 until the event loop
// runs, then goes to 2, not 4, and the label shows the last value.
TEST(Watcher, CoalescesChangesIntoOneRefreshAndStopsWithItsWidget)
{
    ProviderContainer container;
    auto *counter = new Counter(container);
    auto &allowed = container.read(allowedProvider.notifier());
    allowed.set(false);
    allowed.set(true);
    allowed.set(false);
    EXPECT_EQ(counter->refreshes, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter->refreshes, 2);
    EXPECT_EQ(counter->text(), "0");
    delete counter;
    allowed.set(true); // nobody left to refresh
    // Runs the turn in which a refresh still pending would reach the deleted widget.
    QCoreApplication::processEvents();
}

} // namespace
