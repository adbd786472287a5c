/*
 * Turns addresses into a stack of pages and keeps the widgets in step with it. The constructor
 * flattens the nested routes into a table; each navigation then runs through the queue of perform,
 * where resolve follows redirects over match, navigate compares the new stack with the old one,
 * release and realise drop and create pages, and show brings the right one forward. These steps
 * share the stack and the shells, so they run one at a time. Results for awaiting callers are
 * collected on the way and delivered after the step. Back presses enter through eventFilter and
 * end in handleBack.
 */
#include "framework/router/router.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace Kovalu::Router {
namespace {

QString joinPath(const QString &base, const QString &path)
{
    // A leading slash makes even a child's path absolute; without it, "details/:id" under "/stock"
    // gives "/stock/details/:id".
    if (path.startsWith(u'/'))
        return path;
    return base.endsWith(u'/') ? base + path : base + u'/' + path;
}

QStringList segmentsOf(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// "/a/b/?x=1" -> ("/a/b", "x=1")
std::pair<QString, QString> splitUri(const QString &uri)
{
    const auto mark = uri.indexOf(u'?');
    QString path = mark < 0 ? uri : uri.left(mark);
    const QString query = mark < 0 ? QString() : uri.mid(mark + 1);
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return {path, query};
}

QString normalised(const QString &uri)
{
    // The form in which addresses are compared: "a/b/?" and "/a/b" both give "/a/b".
    const auto [path, query] = splitUri(uri);
    return query.isEmpty() ? path : path + u'?' + query;
}

bool isBackKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Some platforms set the keypad flag on arrow keys, and Alt+Left would then fail the exact
    // comparison below.
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
           || (key->key() == Qt::Key_Left && modifiers == Qt::AltModifier);
}

bool isBackButton(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress
           && static_cast<const QMouseEvent *>(event)->button() == Qt::BackButton;
}

} // namespace

Router::Router(RouterConfig config, QObject *parent) : QObject(parent), _config(std::move(config))
{
    for (std::size_t i = 0; i < _config.routes.size(); ++i) {
        if (const auto *route = std::get_if<Route>(&_config.routes[i])) {
            compile(*route, QStringLiteral("/"), -1, -1);
            continue;
        }
        // A shell's routes carry its index in _config.routes, by which shellOf and handleBack find
        // the ShellRoute again.
        for (const auto &route : std::get<ShellRoute>(_config.routes[i]).routes)
            compile(route, QStringLiteral("/"), -1, int(i));
    }
    _view = new QStackedWidget;
    _view->setProperty(kProprieteRouteur, QVariant::fromValue(static_cast<QObject *>(this)));
    _root.pages = _view;
    // Application-wide, to see the back button before a widget takes it (a line edit takes every
    // press) and a back key once it has risen, untaken, to a window.
    if (auto *application = QCoreApplication::instance())
        application->installEventFilter(this);
    go(_config.initialLocation);
}

// Climbs from the widget itself through its parents, so with nested routers the innermost one
// wins. A view that outlived its router has had the property cleared, and the climb goes past it.
Router *Router::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant routeur = w->property(kProprieteRouteur);
        if (routeur.isValid())
            return qobject_cast<Router *>(routeur.value<QObject *>());
    }
    return nullptr;
}

Router::~Router()
{
    _subscriptions.clear();
    // Whoever still awaits a page's result is stopped, on the next turn: not inside this destructor.
    for (auto &entry : _stack) {
        if (entry.result && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [closed = *entry.result]() mutable { closed.setError(std::make_exception_ptr(Async::Cancelled())); },
                Qt::QueuedConnection);
        // A dialog may be a child of the window around the view, which outlives this router, so it
        // is deleted here.
        if (entry.dialog)
            delete entry.dialog;
    }
    // A view without a parent is still the router's to delete; once placed, it belongs to its
    // parent and only loses the property that of() reads.
    if (_view && !_view->parent())
        delete _view;
    else if (_view)
        _view->setProperty(kProprieteRouteur, QVariant());
}

// Runs navigation steps one after another. A step asked for while another runs, by a page builder
// for example, is queued for the outer loop, so no step starts on a half-changed stack. Such a
// nested call returns before its step has run.
void Router::perform(std::function<void()> step)
{
    _queue.push_back(std::move(step));
    if (_navigating)
        return;
    _navigating = true;
    while (!_queue.empty()) {
        auto next = std::move(_queue.front());
        _queue.pop_front();
        try {
            next();
        } catch (...) {
            // A throwing step must not leave the loop, or _navigating would stay true and later
            // navigations would only be queued.
            Async::reportUnhandled(std::current_exception());
        }
        // Awaiting callers resume once the stack is settled; what they navigate to is queued.
        for (auto &[closed, result] : std::exchange(_closed, {}))
            closed.setValue(std::move(result));
    }
    _navigating = false;
}

// Adds a route, then its children, depth first. "/stock" with the child "details/:id" gives one
// row for "/stock" and, after it, one for "/stock/details/:id" pointing back to it. Row order is
// the order in which match tries them.
void Router::compile(const Route &route, const QString &base, int parent, int shell)
{
    // `route` lives in `_config`, which never changes after construction, so pointing into it is safe.
    const QString pattern = splitUri(joinPath(base, route.path)).first;
    _table.push_back({segmentsOf(pattern), pattern, parent, shell, &route});
    // An index and not a reference, as the recursion grows _table and may move its rows.
    const int index = int(_table.size()) - 1;
    for (const auto &child : route.routes)
        compile(child, pattern, index, shell);
}

// Finds the first row that fits and returns it with its parents, outermost first.
// "/stock/details/7?x=1" gives an entry for "/stock", then one for the full address. Returns
// nullopt when no row fits.
std::optional<std::vector<Router::Entry>> Router::match(const QString &uri, const std::any &extra) const
{
    const auto [path, query] = splitUri(uri);
    const auto segments = segmentsOf(path);
    for (int i = 0; i < int(_table.size()); ++i) {
        const auto &candidate = _table[i];
        if (candidate.segments.size() != segments.size())
            continue;
        QHash<QString, QString> params;
        bool matches = true;
        for (int s = 0; s < segments.size() && matches; ++s) {
            const auto &part = candidate.segments[s];
            // Decoded only after the split, so an encoded slash (%2F) stays inside its parameter.
            if (part.startsWith(u':'))
                params.insert(part.mid(1), QUrl::fromPercentEncoding(segments[s].toUtf8()));
            else
                matches = part == segments[s];
        }
        if (!matches)
            continue;

        QHash<QString, QString> queryValues;
        // The first value of a repeated key wins: "a=1&a=2" gives a = 1.
        for (const auto &[key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded))
            if (!queryValues.contains(key))
                queryValues.insert(key, value);

        std::vector<Entry> chain;
        for (int at = i; at >= 0; at = _table[at].parent) {
            RouteState state;
            QStringList filled;
            for (const auto &part : _table[at].segments)
                filled << (part.startsWith(u':') ? QString::fromUtf8(QUrl::toPercentEncoding(params.value(part.mid(1))))
                                                 : part);
            state.location = u'/' + filled.join(u'/');
            state.uri = at == i ? normalised(uri) : state.location;
            state.pattern = _table[at].pattern;
            state.params = params;
            // Query and extra go to the matched route only. A parent's address is therefore the
            // same whatever the child's query, which lets navigate keep the parent's page.
            if (at == i) {
                state.location = path;
                state.query = queryValues;
                state.extra = extra;
            }
            chain.insert(chain.begin(), Entry{at, std::move(state), {}});
        }
        return chain;
    }
    return std::nullopt;
}

// A chain of one entry with index -1: it has no row in _table and no shell, so code that reads the
// table must test the index first.
std::vector<Router::Entry> Router::errorPage(const QString &uri, const std::any &extra, const QString &message) const
{
    RouteState state;
    state.location = splitUri(uri).first;
    state.uri = normalised(uri);
    state.extra = extra;
    state.error = message;
    return {Entry{-1, std::move(state), {}}};
}

// Follows redirects until an address stays put; the chain returned is never empty. The router's
// redirect is asked first, and also for unknown addresses. If it leaves the address alone, the
// route guards run from the outermost parent to the match, and the first that answers wins. Naming
// the current address counts as staying.
std::vector<Router::Entry> Router::resolve(QString uri, const std::any &extra) const
{
    QStringList visited{normalised(uri)};
    for (;;) {
        auto chain = match(uri, extra);
        std::optional<QString> next;
        if (_config.redirect) {
            const auto state = chain ? chain->back().state : errorPage(uri, extra, {}).back().state;
            next = _config.redirect(state);
        }
        if (chain && (!next || normalised(*next) == normalised(uri))) {
            next.reset();
            for (const auto &entry : *chain) {
                if (const auto &guard = _table[entry.index].route->redirect; guard && (next = guard(entry.state)))
                    break;
            }
        }
        if (!next || normalised(*next) == normalised(uri)) {
            if (chain)
                return *chain;
            return errorPage(uri, extra, QStringLiteral("Page introuvable : %1").arg(splitUri(uri).first));
        }
        const bool loop = visited.contains(normalised(*next));
        visited << normalised(*next);
        // visited includes the starting address, hence the + 1: with a limit of 5, the fifth
        // redirect makes six entries and passes, the sixth makes seven and stops.
        if (loop || visited.size() > _config.redirectLimit + 1) {
            const auto message = QStringLiteral("%1 : %2")
                                     .arg(loop ? QStringLiteral("Boucle de redirections")
                                               : QStringLiteral("Trop de redirections"),
                                          visited.join(QStringLiteral(" → ")));
            qWarning().noquote() << message;
            return errorPage(visited.front(), extra, message);
        }
        uri = *next;
    }
}

void Router::go(const QString &location, std::any extra)
{
    perform([this, location, extra = std::move(extra)] { navigate(resolve(location, extra), Mode::Go); });
}

void Router::push(const QString &location, std::any extra)
{
    perform([this, location, extra = std::move(extra)] { navigate(resolve(location, extra), Mode::Push); });
}

void Router::pushAwaited(const QString &location, std::any extra, Async::Completion<std::any> closed)
{
    perform([this, location, extra = std::move(extra), closed] {
        auto chain = resolve(location, extra);
        // On the last entry, the one that Push keeps. release hands the completion over when that
        // entry leaves the stack, with the result of a pop or an empty std::any.
        chain.back().result = closed;
        navigate(std::move(chain), Mode::Push);
    });
}

void Router::replace(const QString &location, std::any extra)
{
    perform([this, location, extra = std::move(extra)] { navigate(resolve(location, extra), Mode::Replace); });
}

void Router::pop(std::any result)
{
    perform([this, result = std::move(result)] {
        if (canPop())
            removeAt(_stack.size() - 1, result);
    });
}

void Router::refresh()
{
    perform([this] {
        if (_stack.empty())
            return;
        const auto &top = _stack.back().state;
        auto chain = resolve(top.uri, top.extra);
        // The stack is left alone when redirects still lead to the same place. The index is
        // compared too, since an error page can have the uri of the page it replaces.
        if (chain.back().state.uri != top.uri || chain.back().index != _stack.back().index)
            navigate(std::move(chain), Mode::Go);
    });
}

// Takes out one entry at whatever depth, as a dialog that finishes may lie below other entries.
// Only removing the top counts as closing and announces a location.
void Router::removeAt(std::size_t at, std::any result)
{
    const bool top = at + 1 == _stack.size();
    const Shown before = shown();
    auto entry = std::move(_stack[at]);
    _stack.erase(_stack.begin() + std::ptrdiff_t(at));
    release(entry, std::move(result));
    show(before, top);
    if (top)
        emit locationChanged(location());
}

// Replaces the stack while reusing the pages it can. Go takes the whole chain; Push adds only its
// last entry to the present stack, and Replace does so after dropping the top. Reusable pages are
// claimed before old ones are released, and shells are cleared out only once the new stack is in
// place, so a shell used by both stacks survives.
void Router::navigate(std::vector<Entry> chain, Mode mode)
{
    const auto before = _stack.empty() ? QString() : location();
    const auto depthBefore = _stack.size();
    const Shown shownBefore = shown();
    std::vector<Entry> next;
    if (mode == Mode::Go) {
        next = std::move(chain);
    } else {
        next = _stack;
        if (mode == Mode::Replace && !next.empty())
            next.pop_back();
        next.push_back(std::move(chain.back()));
    }
    // Entries that stay at the same place with the same address keep their page (and whoever awaits it).
    for (std::size_t i = 0; i < next.size(); ++i) {
        // From "/a", "/a/b" to "/a", "/a/c", the page of "/a" stays and only "/a/c" is built. A
        // kept page is not rebuilt even if the new entry carries another extra.
        if (i < _stack.size() && _stack[i].index == next[i].index && _stack[i].state.uri == next[i].state.uri
            && !next[i].page) {
            next[i].page = _stack[i].page;
            next[i].dialog = _stack[i].dialog;
            next[i].result = _stack[i].result;
        }
    }
    // Back to a page that stays from below the one that leaves: the leaving page closes.
    const bool closing = !next.empty() && next.back().page && !_stack.empty()
                        && next.back().page != _stack.back().page
                        && std::none_of(next.begin(), next.end(), [&](const Entry &e) { return e.page == _stack.back().page; });
    for (auto &old : _stack) {
        const bool kept = std::any_of(next.begin(), next.end(), [&](const Entry &e) { return e.page == old.page; });
        if (!kept)
            release(old);
    }
    _stack = std::move(next);
    for (auto &entry : _stack)
        if (!entry.page)
            realise(entry);
    // A shell whose pages all left the stack goes, with the pages it kept alive.
    for (auto it = _shells.begin(); it != _shells.end();) {
        const int shell = it.key();
        const bool used = std::any_of(_stack.begin(), _stack.end(), [&](const Entry &e) {
            return e.index >= 0 && _table[e.index].shell == shell;
        });
        if (used) {
            ++it;
            continue;
        }
        if (it->frame) {
            _view->removeWidget(it->frame);
            it->frame->deleteLater();
        }
        it = _shells.erase(it);
    }
    show(shownBefore, closing);
    // Depth counts too: pushing the address already on top leaves the location equal but the stack
    // deeper.
    if (location() != before || _stack.size() != depthBefore)
        emit locationChanged(location());
}

// The navigator that holds an entry's page: the root for error pages and routes outside a shell,
// else the shell's own, whose frame is built on first use.
Router::Shell &Router::shellOf(const Entry &entry)
{
    const int shell = entry.index >= 0 ? _table[entry.index].shell : -1;
    if (shell < 0)
        return _root;
    auto &slot = _shells[shell];
    if (!slot.frame) {
        // Made before the frame, whose builder must place it. A navigation started by that builder
        // is only queued, so it cannot erase the slot meanwhile.
        slot.pages = new QStackedWidget;
        slot.frame = std::get<ShellRoute>(_config.routes[shell]).builder(*this, slot.pages);
        _view->addWidget(slot.frame);
    }
    return slot;
}

// Gives an entry its page. Kept pages are found by uri, query included, so "/stock?x=1" and
// "/stock?x=2" are two pages.
void Router::realise(Entry &entry)
{
    auto &shell = shellOf(entry);
    const auto *route = entry.index >= 0 ? _table[entry.index].route : nullptr;
    const bool keepAlive = route && route->keepAlive && !route->dialog;
    if (keepAlive) {
        if (auto kept = shell.kept.value(entry.state.uri)) {
            entry.page = kept;
            return;
        }
    }
    QWidget *page = build(entry);
    entry.page = page;
    // Tested after build, which sets the error when a builder throws. The error page then goes
    // into the stack instead of a dialog and is not stored as kept, so a later visit runs the
    // builder again.
    if (route && route->dialog && entry.state.error.isEmpty()) {
        openDialog(entry, page);
        return;
    }
    shell.pages->addWidget(page);
    if (keepAlive && entry.state.error.isEmpty())
        shell.kept.insert(entry.state.uri, page);
}

// Runs the route's builder; if it throws, the entry turns into an error page and navigation goes
// on. A route without a builder ends there too, since calling an empty std::function throws.
QWidget *Router::build(Entry &entry)
{
    if (entry.index >= 0) {
        try {
            return _table[entry.index].route->builder(entry.state);
        } catch (...) {
            Async::reportUnhandled(std::current_exception());
            entry.state.error = QStringLiteral("Cette page n'a pas pu s'ouvrir.");
        }
    }
    if (_config.errorBuilder)
        return _config.errorBuilder(entry.state);
    return new QLabel(entry.state.error);
}

void Router::openDialog(Entry &entry, QWidget *content)
{
    auto *dialog = qobject_cast<QDialog *>(content);
    if (!dialog) {
        dialog = new QDialog;
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }
    // setParent replaces the window flags, so the present ones are passed on; Qt::Dialog keeps it
    // a window of its own rather than a widget inside its parent.
    if (!dialog->parentWidget())
        dialog->setParent(_view->window(), dialog->windowFlags() | Qt::Dialog);
    entry.dialog = dialog;
    // Closed by the user (Escape, its close button) or by its own buttons: it leaves the stack.
    connect(dialog, &QDialog::finished, this, [this, closing = QPointer<QDialog>(dialog)] {
        // Searched for when the step runs, because earlier steps may have moved or removed the
        // entry.
        perform([this, closing] {
            for (std::size_t i = 0; i < _stack.size(); ++i)
                if (closing && _stack[i].dialog == closing)
                    return removeAt(i, {});
        });
    });
    dialog->open();
}

// Detaches a leaving entry from its widgets. An awaiting caller is only noted in _closed, as
// answering it here would resume it in the middle of the step.
void Router::release(Entry &entry, std::any result)
{
    if (entry.result)
        _closed.emplace_back(*std::exchange(entry.result, std::nullopt), std::move(result));
    if (entry.dialog) {
        // A later finished signal must not ask for a second removal.
        QObject::disconnect(entry.dialog, nullptr, this, nullptr);
        entry.dialog->hide();
        entry.dialog->deleteLater(); // its content with it
        entry.dialog = nullptr;
        entry.page = nullptr;
        return;
    }
    if (!entry.page)
        return;
    const bool keepAlive = entry.index >= 0 && _table[entry.index].route->keepAlive;
    if (keepAlive)
        return; // stays in its stack, hidden, until its shell goes
    // removeWidget may make another page current, which show corrects afterwards; it does not
    // delete the page.
    if (auto *stack = qobject_cast<QStackedWidget *>(entry.page->parentWidget()))
        stack->removeWidget(entry.page);
    entry.page->hide();
    entry.page->deleteLater(); // it may be the sender of this navigation
    entry.page = nullptr;
}

Router::Shown Router::shown() const
{
    Shown shown{.view = _view->currentWidget()};
    for (const auto &shell : _shells)
        if (shell.frame && shell.frame == shown.view)
            shown.page = shell.pages->currentWidget();
    return shown;
}

// Brings the top of the stack forward, animating one level at most. Between two tabs of one shell
// the view stays on the frame and the inner stack changes; between a public page and a shell the
// view itself changes.
void Router::show(const Shown &before, bool closing)
{
    // The page on top, or under the dialogs on top, which show themselves.
    const auto top = std::find_if(_stack.rbegin(), _stack.rend(), [](const Entry &e) { return !e.dialog; });
    if (top == _stack.rend())
        return;
    auto &shell = shellOf(*top);
    QWidget *view = shell.frame ? shell.frame.data() : top->page.data();
    const int shellIndex = top->index >= 0 ? _table[top->index].shell : -1;
    const auto inFrame = [&](const Entry &e) {
        return !e.dialog && shellIndex >= 0 && e.index >= 0 && _table[e.index].shell == shellIndex;
    };
    // The first page of its navigator: for a page of the frame, the first of the frame's pages;
    // for the view, the frame or public page at the bottom of the stack. Closing, the page that
    // moves is the one that leaves, which was above another: never the first.
    const auto firstInFrame = std::find_if(_stack.begin(), _stack.end(), inFrame);
    const bool firstOfFrame = !closing && firstInFrame != _stack.end() && &*firstInFrame == &*top;
    // With a public page below a shell, the shell's first page is first in its frame but not in
    // the view.
    const bool firstOfView = !closing && (shell.frame ? firstInFrame == _stack.begin() : &_stack.front() == &*top);
    if (view != before.view) {
        // Set before the frame comes forward, so the frame does not appear with its previous page.
        if (shell.frame)
            shell.pages->setCurrentWidget(top->page);
        change(_view, before.view, view, {.first = firstOfView, .closing = closing});
    } else if (shell.frame && (before.page != top->page || shell.pages->currentWidget() != top->page)) {
        // The page shown before may have left its stack already, which then showed another.
        change(shell.pages, before.page, top->page, {.first = firstOfFrame, .closing = closing});
    }
}

void Router::change(QStackedWidget *pages, QWidget *before, QWidget *page, const PageChange &pageChange)
{
    // before is null on the first show and differs from page, so the transition runs then too.
    if (_config.transition && before != page)
        _config.transition(pages, before, page, pageChange);
    else
        pages->setCurrentWidget(page);
}

const RouteState &Router::current() const
{
    // Gives callers a lasting reference for an empty stack; a reference to a real entry holds only
    // until the stack changes.
    static const RouteState none;
    return _stack.empty() ? none : _stack.back().state;
}

std::vector<RouteState> Router::stack() const
{
    std::vector<RouteState> states;
    for (const auto &entry : _stack)
        states.push_back(entry.state);
    return states;
}

QWidget *Router::currentPage() const
{
    return _stack.empty() ? nullptr : _stack.back().page.data();
}

void Router::addBackInterceptor(QObject *owner, std::function<bool()> handler)
{
    _interceptors.emplace_back(owner, std::move(handler));
}

// Offers a back press to the interceptors, the latest added first, then pops, and last asks the
// shell of the top page. Returns whether something took it.
bool Router::handleBack()
{
    std::erase_if(_interceptors, [](const auto &entry) { return entry.first.isNull(); });
    // A copy, since a handler may add interceptors or destroy an owner during the loop, hence the
    // null check on each turn.
    const auto interceptors = _interceptors;
    // Over a dialog route, only what is in the dialog: the page under it is not what the user sees.
    const QDialog *dialog = _stack.empty() ? nullptr : _stack.back().dialog.data();
    for (auto it = interceptors.rbegin(); it != interceptors.rend(); ++it) {
        if (!it->first)
            continue;
        // A widget owner must be visible within its window, so a page hidden behind another is not
        // asked. Other owners have no such condition.
        if (const auto *widget = qobject_cast<const QWidget *>(it->first.data())) {
            if (!widget->isVisibleTo(widget->window()))
                continue;
            if (dialog && widget != dialog && !dialog->isAncestorOf(widget))
                continue;
        }
        if (it->second())
            return true;
    }
    // Within a running step pop is only queued, so true means the press was taken, not that the
    // page has left.
    if (canPop()) {
        pop();
        return true;
    }
    if (_stack.empty() || _stack.back().index < 0)
        return false;
    const int shell = _table[_stack.back().index].shell;
    if (shell < 0)
        return false;
    const auto &rule = std::get<ShellRoute>(_config.routes[shell]).onBack;
    return rule && rule(*this);
}

// Filters of several routers see the same events; each answers for the window of its view and for
// its own dialogs.
bool Router::takesBack(const QObject *window) const
{
    if (window == _view->window())
        return true;
    return std::any_of(_stack.begin(), _stack.end(), [window](const Entry &e) { return e.dialog == window; });
}

bool Router::eventFilter(QObject *watched, QEvent *event)
{
    // The back button, wherever it is pressed in our windows: no widget has a use for it.
    if (isBackButton(event)) {
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (!widget || !takesBack(widget->window()))
            return false;
        // The button is consumed whatever handleBack answers, while a key that nothing took goes
        // on.
        handleBack();
        return true;
    }
    // A back key once it reaches the window: a widget that has a use for it took it on the way.
    if (isBackKey(event) && takesBack(watched) && handleBack()) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace Kovalu::Router

#include "moc_router.cpp"
