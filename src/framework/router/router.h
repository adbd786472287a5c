#pragma once

// Navigation by address: a table of routes (route.h) turns "/produits/12?onglet=stock" into a
// stack of pages shown in `view()`. Redirects run on every navigation and again on `refresh()`,
// which `refreshOn` ties to providers or signals, so a guard follows the state it reads.
//
//   Router router({.routes = {Route{.path = "/produits/:id", .builder = [](const RouteState &s) {
//       return new ProductPage(s.param("id")); }}}, .redirect = signedInGuard});
//   router.go("/produits/12");  router.push("/aide");  router.pop();
//
// `go` replaces the stack (a nested route stacks its parents below it), `push` adds one page,
// `replace` swaps the top one. Pages under the top stay alive; `keepAlive` routes (tabs) stay
// alive after being left and come back as they were; everything inside a shell goes with its
// frame when the stack leaves the shell. `locationChanged` tells every move, redirects included.
//
// A page (or a dialog route) can give a result to whoever pushed it:
//   std::optional<QString> code = co_await router.push<QString>("/scanner");   // empty: closed without one
//   router.pop(QString("3017620422003"));                                      // in the scanner page
// Leaving the page any other way (back, `go`, `replace`) gives an empty result.
//
// A navigation asked for while another runs (by a page being built, a `locationChanged` listener,
// a guard's provider changing, a resumed `push` caller) waits for it to end and then runs, in
// the order asked; the first call returns once all of them ran.
//
// Back: the mouse back button pressed in the view's window or a dialog route, and Escape or
// Alt+Left that rose to that window untaken, go to `handleBack()`: visible interceptors first
// (latest first), then a pop, then the shell's `onBack` rule.
//
// Every change of the page shown goes through the config's `transition`, at the level that
// changed: the view (a public page, the shell's frame) or the shell's pages.
#include "framework/async/completion.h"
#include "framework/async/task.h"
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QDebug>
#include <QDialog>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <deque>
#include <memory>
#include <vector>

namespace Kovalu::Router {

class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(RouterConfig config, QObject *parent = nullptr);
    ~Router() override;

    // The host widget showing the top of the stack; place it in a window (which then owns it).
    QWidget *view() const { return _view; }
    // The router whose view holds `widget` (a page or anything inside one), or nothing.
    static Router *of(const QWidget *widget);

    void go(const QString &location, std::any extra = {});
    void push(const QString &location, std::any extra = {});
    // Pushes and gives, once the page has left the stack, the `R` it was popped with, if any.
    template <typename R>
    [[nodiscard]] Async::Task<std::optional<R>> push(const QString &location, std::any extra = {})
    {
        Async::Completion<std::any> closed;
        pushAwaited(location, std::move(extra), closed);
        return resultOf<R>(std::move(closed));
    }
    void replace(const QString &location, std::any extra = {});
    bool canPop() const { return _stack.size() > 1; }
    // Removes the top page; `result` goes to the one who pushed it awaiting a result.
    void pop(std::any result = {});

    // Runs the redirects again for the current location and follows them.
    void refresh();
    // Refreshes on each change of `provider`; the router must not outlive `container`.
    template <typename P>
    void refreshOn(State::ProviderContainer &container, const P &provider)
    {
        _subscriptions.push_back(container.listen(provider, [this](const auto &) { refresh(); }));
    }
    template <typename Sender, typename Signal>
    void refreshOn(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { refresh(); });
    }

    const RouteState &current() const;
    QString location() const { return current().uri; }
    std::vector<RouteState> stack() const;
    QWidget *currentPage() const;

    // Consulted by `handleBack`, latest first; `handler` returns true when it took the press.
    // Ignored while `owner` is a hidden widget; removed when `owner` is destroyed.
    void addBackInterceptor(QObject *owner, std::function<bool()> handler);
    // Returns whether something took the press (an interceptor or a pop).
    bool handleBack();

signals:
    void locationChanged(const QString &location);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr auto kProprieteRouteur = "kovalu_routeur";
    struct Compiled {
        QStringList segments;
        QString pattern;
        int parent;
        int shell;
        const Route *route;
    };
    struct Entry {
        int index; // in _table, -1 for the error page
        RouteState state;
        QPointer<QWidget> page;
        QPointer<QDialog> dialog = {};                      // the window of a dialog route
        std::optional<Async::Completion<std::any>> result = {}; // set by an awaited push
    };
    struct Shell {
        QPointer<QWidget> frame;
        QPointer<QStackedWidget> pages;
        QHash<QString, QPointer<QWidget>> kept;
    };
    enum class Mode { Go, Push, Replace };
    // What the view showed before a step: its current widget, and the shell's page when that is a frame.
    struct Shown {
        QPointer<QWidget> view;
        QPointer<QWidget> page;
    };

    template <typename R>
    static Async::Task<std::optional<R>> resultOf(Async::Completion<std::any> closed)
    {
        const std::any value = co_await closed;
        if (const auto *result = std::any_cast<R>(&value))
            co_return *result;
        if (value.has_value())
            qWarning() << "A page was popped with a result of another type than the one awaited";
        co_return std::nullopt;
    }

    void perform(std::function<void()> step);
    void pushAwaited(const QString &location, std::any extra, Async::Completion<std::any> closed);
    void compile(const Route &route, const QString &base, int parent, int shell);
    std::optional<std::vector<Entry>> match(const QString &uri, const std::any &extra) const;
    std::vector<Entry> resolve(QString uri, const std::any &extra) const;
    std::vector<Entry> errorPage(const QString &uri, const std::any &extra, const QString &message) const;
    void navigate(std::vector<Entry> chain, Mode mode);
    void removeAt(std::size_t at, std::any result);
    void realise(Entry &entry);
    QWidget *build(Entry &entry);
    void openDialog(Entry &entry, QWidget *content);
    void release(Entry &entry, std::any result = {});
    Shell &shellOf(const Entry &entry);
    Shown shown() const;
    void show(const Shown &before, bool closing);
    void change(QStackedWidget *pages, QWidget *before, QWidget *page, const PageChange &pageChange);
    bool takesBack(const QObject *window) const;

    RouterConfig _config;
    std::vector<Compiled> _table;
    std::vector<Entry> _stack;
    Shell _root;
    QHash<int, Shell> _shells;
    QPointer<QStackedWidget> _view;
    std::vector<std::pair<QPointer<QObject>, std::function<bool()>>> _interceptors;
    std::vector<State::Subscription> _subscriptions;
    std::deque<std::function<void()>> _queue;
    bool _navigating = false;
    std::vector<std::pair<Async::Completion<std::any>, std::any>> _closed; // results given after the step
};

} // namespace Kovalu::Router
