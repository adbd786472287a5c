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
// The back button goes to `handleBack()`: visible interceptors first (latest first), then a pop.
#include "framework/router/route.h"
#include "framework/state/state.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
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

    void go(const QString &location, std::any extra = {});
    void push(const QString &location, std::any extra = {});
    void replace(const QString &location, std::any extra = {});
    bool canPop() const { return _stack.size() > 1; }
    void pop();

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

private:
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
    };
    struct Shell {
        QPointer<QWidget> frame;
        QPointer<QStackedWidget> pages;
        QHash<QString, QPointer<QWidget>> kept;
    };
    enum class Mode { Go, Push, Replace };

    void compile(const Route &route, const QString &base, int parent, int shell);
    std::optional<std::vector<Entry>> match(const QString &uri, const std::any &extra) const;
    std::vector<Entry> resolve(QString uri, const std::any &extra) const;
    std::vector<Entry> errorPage(const QString &uri, const std::any &extra, const QString &message) const;
    void navigate(std::vector<Entry> chain, Mode mode);
    void realise(Entry &entry);
    void release(Entry &entry);
    Shell &shellOf(const Entry &entry);
    void show();

    RouterConfig _config;
    std::vector<Compiled> _table;
    std::vector<Entry> _stack;
    Shell _root;
    QHash<int, Shell> _shells;
    QPointer<QStackedWidget> _view;
    std::vector<std::pair<QPointer<QObject>, std::function<bool()>>> _interceptors;
    std::vector<State::Subscription> _subscriptions;
};

} // namespace Kovalu::Router
