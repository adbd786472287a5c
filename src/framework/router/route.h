#pragma once

// The route table: path patterns with `:parameters`, nested routes, shells and redirects.
// See router.h for how a table is used. `screen<S>` makes a route whose page is built with the
// container and the route state:
//   Router::screen<ProductScreen>(container, {.path = "/produits/:id"})   // new ProductScreen(container, state)
#include <QHash>
#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

class QStackedWidget;
class QWidget;

namespace Kovalu::State {
class ProviderContainer;
} // namespace Kovalu::State

namespace Kovalu::Router {

// Where navigation landed: what a page builder and a redirect are given.
struct RouteState {
    QString location;                // the path, without query: "/produits/12"
    QString uri;                     // the full address: "/produits/12?onglet=stock"
    QString pattern;                 // the matched route's full pattern: "/produits/:id"
    QHash<QString, QString> params;  // path parameters, decoded
    QHash<QString, QString> query;   // query parameters, decoded
    std::any extra;                  // the object passed with the navigation, if any
    QString error;                   // set on the error page (unknown path, redirect loop)

    QString param(const QString &name) const { return params.value(name); }
    std::optional<QString> queryValue(const QString &name) const
    {
        if (auto it = query.find(name); it != query.end())
            return *it;
        return std::nullopt;
    }
    // The extra object when it is a `T`, else nothing.
    template <typename T>
    const T *extraAs() const
    {
        return std::any_cast<T>(&extra);
    }
};

using PageBuilder = std::function<QWidget *(const RouteState &)>;
// Another location to go to instead, or nothing to stay.
using Redirect = std::function<std::optional<QString>(const RouteState &)>;

struct Route {
    QString path;              // "/stock", or relative for a child: "details/:id"
    PageBuilder builder = {};
    Redirect redirect = {};    // this route's own guard, after the router's
    bool keepAlive = false;    // the page survives leaving it (a tab) and is shown again as it was
    std::vector<Route> routes = {}; // children: going to one stacks its parents' pages below it
    // The page opens in a modal dialog over the page under it (a QDialog as built, else framed in
    // one); closing the dialog pops it, without a result.
    bool dialog = false;
};

// `route` with a builder making `new Screen(container, state)`, or `new Screen(container)` for a
// screen that needs no route state.
template <typename Screen>
Route screen(State::ProviderContainer &container, Route route)
{
    route.builder = [&container](const RouteState &state) -> QWidget * {
        if constexpr (std::is_constructible_v<Screen, State::ProviderContainer &, const RouteState &>)
            return new Screen(container, state);
        else
            return new Screen(container);
    };
    return route;
}

class Router;
// Builds the frame around the shell's pages (tabs, menus); it must place `pages` in its layout.
using ShellBuilder = std::function<QWidget *(Router &router, QStackedWidget *pages)>;

// Routes shown inside one frame; the frame lives while one of its pages is on the stack.
struct ShellRoute {
    ShellBuilder builder;
    std::vector<Route> routes;
    // The shell's own rule for a back press that nothing else took (no interceptor, nothing to
    // pop) on one of its pages, e.g. back to the first tab; returns whether it took the press.
    std::function<bool(Router &router)> onBack = {};
};

// What a change of the page shown is, for its transition.
struct PageChange {
    // The page that moves (the new one, or the leaving one when closing) is the first of its navigator.
    bool first = false;
    // The top page leaves and the page below comes back.
    bool closing = false;
};
// Makes `page` the current page of `pages` in place of `before` (nothing on the first show),
// animating the change if it likes; `page` must be current when it returns.
using Transition = std::function<void(QStackedWidget *pages, QWidget *before, QWidget *page, const PageChange &change)>;

struct RouterConfig {
    std::vector<std::variant<Route, ShellRoute>> routes; // the first match wins
    QString initialLocation = QStringLiteral("/");
    Redirect redirect = {};   // run before every navigation and on every refresh
    int redirectLimit = 5;    // redirects that may follow one another for one navigation
    PageBuilder errorBuilder = {};
    Transition transition = {}; // none: pages change at once
};

} // namespace Kovalu::Router
