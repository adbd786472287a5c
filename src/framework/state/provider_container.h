#pragma once

// The core of the state layer: where provider state lives (`ProviderContainer`), one live
// instance of a provider (an element), and the `Ref` a provider's body uses to reach others.
// Read state.h first; this file is the machinery behind it.
#include "framework/async/stop_token.h"
#include "framework/async/stream.h"
#include "framework/state/async_value.h"

#include <QObject>
#include <QString>
#include <concepts>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Kovalu::State {

using Subscription = Async::Subscription;

// A provider that (indirectly) watches itself.
class CircularDependency : public StateError {
public:
    using StateError::StateError;
};

struct ProviderOptions {
    // Shown in error messages (cycles); families add their argument.
    QString name = {};
    // Disposed at the end of the event-loop turn in which nothing listens to it any more.
    bool autoDispose = false;
};

struct ListenOptions {
    // Calls the listener at once with no previous value and the current one.
    bool fireImmediately = false;
};

class ProviderContainer;
class Ref;

namespace detail {

// The argument of a family member, compared and hashed by value.
class KeyArg {
public:
    virtual ~KeyArg() = default;
    virtual bool equals(const KeyArg &other) const = 0;
    virtual std::size_t hash() const = 0;
};

template <typename A>
std::size_t hashOf(const A &a)
{
    if constexpr (requires { qHash(a); })
        return std::size_t(qHash(a));
    else
        return std::hash<A>{}(a);
}

template <typename A>
class KeyArgOf final : public KeyArg {
public:
    explicit KeyArgOf(A value) : value(std::move(value)) {}
    bool equals(const KeyArg &other) const override
    {
        const auto *same = dynamic_cast<const KeyArgOf *>(&other);
        return same && same->value == value;
    }
    std::size_t hash() const override { return hashOf(value); }
    A value;
};

// Names one provider (or one member of a family) in every container.
struct Key {
    std::shared_ptr<const void> origin; // one per declared provider or family
    std::shared_ptr<const KeyArg> arg;  // the family argument, or none
    bool operator==(const Key &other) const
    {
        return origin == other.origin
               && (arg == other.arg || (arg && other.arg && arg->equals(*other.arg)));
    }
};

struct KeyHash {
    std::size_t operator()(const Key &key) const
    {
        const auto base = std::hash<const void *>{}(key.origin.get());
        return key.arg ? base ^ (key.arg->hash() * 0x9e3779b97f4a7c15ULL) : base;
    }
};

class ElementBase;
using ElementMaker = std::function<std::shared_ptr<ElementBase>(ProviderContainer &, const Key &)>;

// One live provider in one container: its state, what it watches and who watches it.
class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ProviderContainer &container, Key key, ProviderOptions options);
    virtual ~ElementBase();
    ElementBase(const ElementBase &) = delete;
    ElementBase &operator=(const ElementBase &) = delete;

    // Rebuilds if the element or one of its dependencies changed since its last build.
    void ensureFresh();
    // Asks for a rebuild; a listened element rebuilds at once, others when next read.
    void invalidate();
    void addDependency(ElementBase &dependency, std::function<bool()> unchanged);
    void addBuildSubscription(Subscription subscription);
    void addDisposer(std::function<void()> disposer);
    void retain();
    void release(quint64 generation);

    bool isListened() const { return _listeners > 0 || !_dependents.empty() || _keepAlive > 0; }
    bool autoDispose() const { return _options.autoDispose; }
    const Key &key() const { return _key; }
    QString name() const;
    quint64 generation() const { return _generation; }
    Ref &ref() const { return *_ref; }
    std::shared_ptr<Ref> refHandle() const { return _ref; }
    ProviderContainer &container() const { return _container; }
    // Ends the current build and cuts every link (before disposal).
    void resetBuild();

protected:
    // Runs the provider body through `ref()` and commits its outcome.
    virtual void build() = 0;
    // After a change of state: newer version, dependents to check.
    void changed();
    void listenerAdded() { ++_listeners; }
    void listenerRemoved();
    bool building() const { return _status == Status::Building; }
    void endBuilding() { _status = Status::Clean; }

private:
    friend class State::ProviderContainer;
    enum class Status { Dirty, Check, Clean, Building };
    struct Dependency {
        ElementBase *element;
        quint64 seenVersion;
        std::function<bool()> unchanged; // a selection: true when its part is the same
    };
    void rebuild();
    void markDependents();
    void scheduleDisposalCheck();

    ProviderContainer &_container;
    Key _key;
    ProviderOptions _options;
    Status _status = Status::Dirty;
    quint64 _version = 0;
    quint64 _generation = 0;
    int _listeners = 0;
    int _keepAlive = 0;
    std::vector<Dependency> _dependencies;
    std::vector<ElementBase *> _dependents;
    std::vector<std::function<void()>> _disposers;
    std::vector<Subscription> _buildSubscriptions;
    std::shared_ptr<Ref> _ref;
};

// An element whose state is an `S`; a failed build stores its exception, rethrown on read.
template <typename S>
class Element : public ElementBase {
public:
    using ElementBase::ElementBase;
    using Listener = std::function<void(const std::optional<S> &previous, const S &next)>;

    // The current state, rebuilt first when stale; valid until the state changes.
    const S &get()
    {
        ensureFresh();
        if (_error)
            std::rethrow_exception(_error);
        if (!_state)
            throw StateError("provider has no state: " + name().toStdString());
        return **_state;
    }
    const std::optional<S> &current() const { return _state ? *_state : kNone; }

    Subscription listen(Listener listener, ListenOptions options)
    {
        ensureFresh(); // the first build is not a change to report
        const auto id = ++_lastListener;
        _stateListeners.emplace_back(id, std::move(listener));
        listenerAdded();
        if (options.fireImmediately) {
            get();
            const auto now = _state; // kept for the call, whatever the listener changes
            notifyOne(id, kNone, **now);
        }
        std::weak_ptr<ElementBase> weak = weak_from_this();
        return Subscription([weak, id] {
            if (auto self = weak.lock())
                static_cast<Element &>(*self).removeListener(id);
        });
    }

    // Replaces the state from outside a build (notifier commands, async completions).
    virtual void setState(S next) { commit(std::move(next)); }

protected:
    void commit(S next)
    {
        bool same = false;
        if constexpr (std::equality_comparable<S>)
            same = _state && !_error && **_state == next;
        if (same)
            return;
        // The states are shared, not copied: the listeners' previous and next stay alive for
        // their calls even when one of them changes the state again.
        auto now = std::make_shared<const std::optional<S>>(std::in_place, std::move(next));
        const auto previous = std::exchange(_state, now);
        _error = nullptr;
        changed();
        std::vector<int> ids;
        ids.reserve(_stateListeners.size());
        for (const auto &entry : _stateListeners)
            ids.push_back(entry.first);
        for (const int id : ids)
            notifyOne(id, previous ? *previous : kNone, **now);
    }
    void commitError(std::exception_ptr error)
    {
        _state.reset();
        _error = error;
        changed();
    }

private:
    void notifyOne(int id, const std::optional<S> &previous, const S &next);
    void removeListener(int id)
    {
        const auto it = std::find_if(_stateListeners.begin(), _stateListeners.end(),
                                     [id](const auto &entry) { return entry.first == id; });
        if (it == _stateListeners.end())
            return;
        _stateListeners.erase(it);
        listenerRemoved();
    }

    static inline const std::optional<S> kNone{};

    // Never an empty optional: no state is a null pointer.
    std::shared_ptr<const std::optional<S>> _state;
    std::exception_ptr _error;
    std::vector<std::pair<int, Listener>> _stateListeners;
    int _lastListener = 0;
};

void reportListenerFailure(std::exception_ptr error);

template <typename S>
void Element<S>::notifyOne(int id, const std::optional<S> &previous, const S &next)
{
    const auto it = std::find_if(_stateListeners.begin(), _stateListeners.end(),
                                 [id](const auto &entry) { return entry.first == id; });
    if (it == _stateListeners.end())
        return; // removed by an earlier listener of the same change
    try {
        auto listener = it->second;
        listener(previous, next);
    } catch (...) {
        reportListenerFailure(std::current_exception());
    }
}

} // namespace detail

// Every provider kind: a key naming it and a way to make its element.
template <typename P>
concept ProviderLike = requires(const P &p, ProviderContainer &c) {
    typename P::State;
    { p.key() } -> std::convertible_to<const detail::Key &>;
    { p.createElement(c) } -> std::convertible_to<std::shared_ptr<detail::ElementBase>>;
};

// Listens to a derived part of a provider's state: notifies only when that part changes.
template <typename P, typename R>
struct Selection {
    using State = R;
    P provider;
    std::function<R(const typename P::State &)> pick;
};

// Gives the notifier object of a notifier provider, for its commands: `ref.read(p.notifier())`.
template <typename P>
struct NotifierOf {
    P provider;
};

// A replacement for one provider (or a whole family) in one container: tests, start-up values.
class Override {
public:
    Override(detail::Key key, bool wholeFamily, detail::ElementMaker make)
        : _key(std::move(key)), _wholeFamily(wholeFamily), _make(std::move(make)) {}

private:
    friend class ProviderContainer;
    detail::Key _key;
    bool _wholeFamily;
    detail::ElementMaker _make;
};

// Keeps an auto-dispose provider alive until `close()` or until the provider rebuilds.
class KeepAliveLink {
public:
    KeepAliveLink() = default;
    KeepAliveLink(std::weak_ptr<detail::ElementBase> element, quint64 generation)
        : _element(std::move(element)), _generation(generation) {}
    void close()
    {
        if (auto element = std::exchange(_element, {}).lock())
            element->release(_generation);
    }

private:
    std::weak_ptr<detail::ElementBase> _element;
    quint64 _generation = 0;
};

// What a provider body receives: reach other providers, register clean-up, ask for a rebuild.
// One `Ref` per build; its `stopToken()` fires when the build is replaced or the provider disposed.
class Ref {
public:
    explicit Ref(detail::ElementBase &element) : _element(element.weak_from_this()), _container(&element.container()) {}

    // The state, and a rebuild of this provider whenever it (or the selected part) changes. As
    // with `read`, a provider's state comes as a reference valid until it changes.
    template <ProviderLike P>
    const typename P::State &watch(const P &provider);
    template <ProviderLike P, typename R>
    R watch(const Selection<P, R> &selection);

    template <typename W>
    decltype(auto) read(const W &what);

    // Calls `listener(previous, next)` (or `listener(next)`) on each change, until the next build.
    template <typename W, typename F>
    void listen(const W &what, F &&listener, ListenOptions options = {});

    template <ProviderLike P>
    void invalidate(const P &provider);
    void invalidateSelf();
    void onDispose(std::function<void()> disposer);
    KeepAliveLink keepAlive();

    // Fires when this build is over (a rebuild, a disposal): give it to the build's requests, and
    // check it after each `co_await` of a task that outlives the build.
    Async::StopToken stopToken() const { return _stop.token(); }
    ProviderContainer &container() const { return *_container; }

private:
    friend class detail::ElementBase;
    detail::ElementBase &self() const;
    std::weak_ptr<detail::ElementBase> _element;
    ProviderContainer *_container;
    Async::StopSource _stop;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<Override> overrides = {});
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer &) = delete;
    ProviderContainer &operator=(const ProviderContainer &) = delete;

    // Fires as the container starts to go: a callback kept beyond it (an HTTP client's hooks held
    // by a request in flight) checks it before reading the container again.
    Async::StopToken stopToken() const { return _fin.token(); }

    // The state itself, not a copy: valid until the provider changes (copy it to keep it across
    // a co_await).
    template <ProviderLike P>
    const typename P::State &read(const P &provider)
    {
        return elementOf(provider)->get();
    }
    template <ProviderLike P, typename R>
    R read(const Selection<P, R> &selection)
    {
        return selection.pick(read(selection.provider));
    }
    template <ProviderLike P>
    auto &read(const NotifierOf<P> &handle)
    {
        auto element = elementOf(handle.provider);
        element->ensureFresh();
        return P::notifierIn(*element);
    }

    template <typename W, typename F>
    [[nodiscard]] Subscription listen(const W &what, F &&listener, ListenOptions options = {});

    template <ProviderLike P>
    void invalidate(const P &provider)
    {
        if (auto it = _elements.find(provider.key()); it != _elements.end())
            it->second->invalidate();
    }
    // Every member of a family that has live state, whatever its argument.
    template <typename F>
        requires requires(const F &family) { family.origin(); }
    void invalidate(const F &family)
    {
        std::vector<std::shared_ptr<detail::ElementBase>> membres;
        for (const auto &[key, element] : _elements) {
            if (key.origin == family.origin())
                membres.push_back(element);
        }
        // An invalidation may rebuild at once and change the elements.
        for (const auto &element : membres)
            element->invalidate();
    }
    template <ProviderLike P>
    const typename P::State &refresh(const P &provider)
    {
        invalidate(provider);
        return read(provider);
    }
    // Whether the provider has live state in this container.
    template <ProviderLike P>
    bool exists(const P &provider) const
    {
        return _elements.contains(provider.key());
    }

    template <ProviderLike P>
    std::shared_ptr<detail::Element<typename P::State>> elementOf(const P &provider)
    {
        using E = detail::Element<typename P::State>;
        if (auto it = _elements.find(provider.key()); it != _elements.end())
            return std::static_pointer_cast<E>(it->second);
        auto element = create(provider.key(), [&](ProviderContainer &c, const detail::Key &) {
            return provider.createElement(c);
        });
        return std::static_pointer_cast<E>(element);
    }

    // Runs the rebuilds and notifications that changes have queued (outside any build).
    void flush();

private:
    friend class detail::ElementBase;
    std::shared_ptr<detail::ElementBase> create(const detail::Key &key, const detail::ElementMaker &fallback);
    void enqueue(detail::ElementBase &element);
    void scheduleDisposalCheck(std::weak_ptr<detail::ElementBase> element);
    void dispose(detail::ElementBase &element);

    Async::StopSource _fin;
    std::vector<Override> _overrides;
    std::unordered_map<detail::Key, std::shared_ptr<detail::ElementBase>, detail::KeyHash> _elements;
    std::deque<std::weak_ptr<detail::ElementBase>> _pending;
    std::vector<detail::ElementBase *> _building; // for the message of a cycle
    int _busy = 0;
    bool _flushing = false;
    bool _disposing = false;
    QObject _context; // queued disposal checks die with the container
};

namespace detail {
template <typename F, typename V>
auto adaptListener(F &&listener)
{
    return [listener = std::forward<F>(listener)](const std::optional<V> &previous, const V &next) mutable {
        if constexpr (std::is_invocable_v<F &, const std::optional<V> &, const V &>)
            listener(previous, next);
        else
            listener(next);
    };
}
} // namespace detail

template <typename W, typename F>
Subscription ProviderContainer::listen(const W &what, F &&listener, ListenOptions options)
{
    if constexpr (requires { what.pick; }) {
        using R = typename W::State;
        using S = typename decltype(what.provider)::State;
        auto element = elementOf(what.provider);
        auto call = detail::adaptListener<F, R>(std::forward<F>(listener));
        auto last = std::make_shared<std::optional<R>>();
        if (const auto &state = element->current())
            *last = what.pick(*state);
        auto sub = element->listen(
            [pick = what.pick, call, last](const std::optional<S> &, const S &next) mutable {
                R part = pick(next);
                if (*last && **last == part)
                    return;
                auto previous = std::exchange(*last, part);
                call(previous, part);
            },
            {});
        if (!*last)
            *last = what.pick(element->get());
        if (options.fireImmediately)
            call(std::nullopt, **last);
        return sub;
    } else {
        using S = typename W::State;
        return elementOf(what)->listen(detail::adaptListener<F, S>(std::forward<F>(listener)), options);
    }
}

template <ProviderLike P>
const typename P::State &Ref::watch(const P &provider)
{
    auto element = container().elementOf(provider);
    element->ensureFresh();
    self().addDependency(*element, {});
    return element->get();
}

template <ProviderLike P, typename R>
R Ref::watch(const Selection<P, R> &selection)
{
    auto element = container().elementOf(selection.provider);
    element->ensureFresh();
    auto last = std::make_shared<std::optional<R>>();
    if (const auto &state = element->current())
        *last = selection.pick(*state);
    std::weak_ptr<detail::Element<typename P::State>> weak = element;
    self().addDependency(*element, [weak, pick = selection.pick, last] {
        auto target = weak.lock();
        if (!target || !target->current() || !*last)
            return false;
        return pick(*target->current()) == **last;
    });
    if (!*last)
        *last = selection.pick(element->get());
    return **last;
}

template <typename W>
decltype(auto) Ref::read(const W &what)
{
    return container().read(what);
}

template <typename W, typename F>
void Ref::listen(const W &what, F &&listener, ListenOptions options)
{
    auto &element = self();
    element.addBuildSubscription(container().listen(what, std::forward<F>(listener), options));
}

template <ProviderLike P>
void Ref::invalidate(const P &provider)
{
    container().invalidate(provider);
}

} // namespace Kovalu::State
