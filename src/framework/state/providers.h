#pragma once

// The provider kinds. Each is a small value naming one piece of state; its state lives in a
// `ProviderContainer`. See state.h for how they are used.
#include "framework/async/stream.h"
#include "framework/async/task.h"
#include "framework/state/provider_container.h"

namespace Kovalu::State {

using Async::Task;

namespace detail {

template <typename S, typename Create>
class ElementWithCreate : public Element<S> {
public:
    ElementWithCreate(ProviderContainer &c, Key key, ProviderOptions options, std::shared_ptr<const Create> create)
        : Element<S>(c, std::move(key), std::move(options)), _create(std::move(create)) {}

protected:
    std::shared_ptr<const Create> _create;
};

// Common to every kind: identity, options, overrides and selections.
template <typename Self, typename S, typename CreateFn, typename ElementType>
class ProviderBase {
public:
    using State = S;
    using Create = CreateFn;

    explicit ProviderBase(Create create, ProviderOptions options = {})
        : ProviderBase(Key{std::make_shared<int>(0), nullptr}, std::move(create), std::move(options)) {}
    ProviderBase(Key key, Create create, ProviderOptions options)
        : _key(std::move(key)), _create(std::make_shared<const Create>(std::move(create))), _options(std::move(options)) {}

    const Key &key() const { return _key; }
    const ProviderOptions &options() const { return _options; }

    std::shared_ptr<ElementBase> createElement(ProviderContainer &container) const
    {
        return std::make_shared<ElementType>(container, _key, _options, _create);
    }

    // The same provider built by another body (a fake service, a fixed start-up value).
    Override overrideWith(Create create) const
    {
        Self replacement(_key, std::move(create), _options);
        return Override(_key, false, [replacement](ProviderContainer &c, const Key &) {
            return replacement.createElement(c);
        });
    }

    template <typename F>
    auto select(F pick) const
    {
        using R = std::decay_t<std::invoke_result_t<F, const S &>>;
        return Selection<Self, R>{static_cast<const Self &>(*this), std::function<R(const S &)>(std::move(pick))};
    }

private:
    Key _key;
    std::shared_ptr<const Create> _create;
    ProviderOptions _options;
};

template <typename T>
class ValueElement final : public ElementWithCreate<T, std::function<T(Ref &)>> {
public:
    using ElementWithCreate<T, std::function<T(Ref &)>>::ElementWithCreate;

protected:
    void build() override
    {
        std::optional<T> next;
        std::exception_ptr error;
        try {
            next.emplace((*this->_create)(this->ref()));
        } catch (...) {
            error = std::current_exception();
        }
        this->endBuilding();
        if (error)
            this->commitError(error);
        else
            this->commit(std::move(*next));
    }
};

// What tasks and streams share: an outcome that arrives while the element is still starting is
// kept and becomes the first state; one that arrives later is committed at once.
template <typename T>
class AsyncValueElement : public Element<AsyncValue<T>> {
public:
    using Element<AsyncValue<T>>::Element;

protected:
    // Runs `begin`, which may deliver at once; gives what it delivered, else the previous value
    // as loading.
    template <typename Begin>
    AsyncValue<T> starting(Begin &&begin)
    {
        _immediate.reset();
        _starting = true;
        begin();
        _starting = false;
        if (_immediate)
            return *std::exchange(_immediate, std::nullopt);
        return previous().asLoading();
    }

    AsyncValue<T> previous() const
    {
        const auto &current = this->current();
        return current ? *current : AsyncValue<T>::loading();
    }

    void deliver(AsyncValue<T> outcome)
    {
        outcome = outcome.withPrevious(previous());
        if (_starting) {
            _immediate = std::move(outcome);
            return;
        }
        this->commit(std::move(outcome));
        this->container().flush();
    }

private:
    bool _starting = false;
    std::optional<AsyncValue<T>> _immediate;
};

// Turns a task into loading, then data or error; a task that finished at once gives data at once.
template <typename T>
class AsyncElementBase : public AsyncValueElement<T> {
public:
    using AsyncValueElement<T>::AsyncValueElement;

    void setState(AsyncValue<T> next) override
    {
        ++_task; // an explicit state wins over a build still running
        this->commit(std::move(next));
    }

protected:
    AsyncValue<T> start(Task<T> task, std::shared_ptr<const void> keepAlive)
    {
        const auto id = ++_task;
        return this->starting([&] {
            Async::launch(follow(this->weak_from_this(), id, std::move(task), this->refHandle(), std::move(keepAlive)));
        });
    }

private:
    static Task<> follow(std::weak_ptr<ElementBase> weak, quint64 id, Task<T> task, std::shared_ptr<Ref> ref,
                         std::shared_ptr<const void> keepAlive)
    {
        AsyncValue<T> outcome;
        try {
            outcome = AsyncValue<T>::data(co_await std::move(task));
        } catch (...) {
            outcome = AsyncValue<T>::error(std::current_exception());
        }
        auto self = weak.lock();
        if (!self)
            co_return;
        auto &element = static_cast<AsyncElementBase &>(*self);
        if (element._task == id)
            element.deliver(std::move(outcome));
        (void)ref;
        (void)keepAlive;
    }

    quint64 _task = 0;
};

template <typename T>
class FutureElement final : public AsyncElementBase<T> {
public:
    using Create = std::function<Task<T>(Ref &)>;
    FutureElement(ProviderContainer &c, Key key, ProviderOptions options, std::shared_ptr<const Create> create)
        : AsyncElementBase<T>(c, std::move(key), std::move(options)), _create(std::move(create)) {}

protected:
    void build() override
    {
        AsyncValue<T> first;
        try {
            first = this->start((*_create)(this->ref()), _create);
        } catch (...) {
            first = AsyncValue<T>::error(std::current_exception()).withPrevious(this->previous());
        }
        this->endBuilding();
        this->commit(std::move(first));
    }

private:
    std::shared_ptr<const Create> _create;
};

template <typename T>
class StreamElement final : public AsyncValueElement<T> {
public:
    using Create = std::function<Async::Stream<T>(Ref &)>;
    StreamElement(ProviderContainer &c, Key key, ProviderOptions options, std::shared_ptr<const Create> create)
        : AsyncValueElement<T>(c, std::move(key), std::move(options)), _create(std::move(create)) {}

protected:
    void build() override
    {
        AsyncValue<T> first = this->starting([this] {
            try {
                auto stream = (*_create)(this->ref());
                // The subscription is cancelled before the next build and at disposal, so `this`
                // is alive in these callbacks.
                auto subscription = std::make_shared<Async::Subscription>(stream.listenShared(
                    [this](Async::Shared<T> value) { this->deliver(AsyncValue<T>::shared(std::move(value))); },
                    [this](std::exception_ptr error) { this->deliver(AsyncValue<T>::error(error)); }));
                this->ref().onDispose([subscription] { subscription->cancel(); });
            } catch (...) {
                this->deliver(AsyncValue<T>::error(std::current_exception()));
            }
        });
        this->endBuilding();
        this->commit(std::move(first));
    }

private:
    std::shared_ptr<const Create> _create;
};

} // namespace detail

// A value computed from other providers (a service, a derived figure).
template <typename T>
class Provider : public detail::ProviderBase<Provider<T>, T, std::function<T(Ref &)>, detail::ValueElement<T>> {
    using Base = detail::ProviderBase<Provider<T>, T, std::function<T(Ref &)>, detail::ValueElement<T>>;

public:
    using Base::Base;
    template <typename Arg>
    using FamilyCreate = std::function<T(Ref &, Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)](Ref &ref) { return create(ref, arg); };
    }

    Override overrideWithValue(T value) const
    {
        return this->overrideWith([value](Ref &) { return value; });
    }
};

// The outcome of a task (a server query) as an AsyncValue; rebuilt tasks keep the previous value.
template <typename T>
class FutureProvider
    : public detail::ProviderBase<FutureProvider<T>, AsyncValue<T>, std::function<Task<T>(Ref &)>, detail::FutureElement<T>> {
    using Base = detail::ProviderBase<FutureProvider<T>, AsyncValue<T>, std::function<Task<T>(Ref &)>,
                                      detail::FutureElement<T>>;

public:
    using Base::Base;
    template <typename Arg>
    using FamilyCreate = std::function<Task<T>(Ref &, Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)](Ref &ref) { return create(ref, arg); };
    }

    // Data at once, never loading.
    Override overrideWithValue(T value) const
    {
        return this->overrideWith([value](Ref &) -> Task<T> { co_return value; });
    }
};

// Follows a `Stream` (a live query, the network state): loading until the first value.
template <typename T>
class StreamProvider : public detail::ProviderBase<StreamProvider<T>, AsyncValue<T>, std::function<Async::Stream<T>(Ref &)>,
                                                   detail::StreamElement<T>> {
    using Base = detail::ProviderBase<StreamProvider<T>, AsyncValue<T>, std::function<Async::Stream<T>(Ref &)>,
                                      detail::StreamElement<T>>;

public:
    using Base::Base;
    template <typename Arg>
    using FamilyCreate = std::function<Async::Stream<T>(Ref &, Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)](Ref &ref) { return create(ref, arg); };
    }

    Override overrideWithValue(T value) const
    {
        return this->overrideWith([value](Ref &) { return Async::Stream<T>::just(value); });
    }
};

namespace detail {
template <typename N>
class NotifierElement;
template <typename N>
class AsyncNotifierElement;
} // namespace detail

// Editable state with commands. Subclass it, give `build()` the initial state (it may watch
// other providers: it runs again when they change) and change the state with `setState`.
// The object stays the same across rebuilds; it is destroyed with the provider.
template <typename T>
class Notifier {
public:
    using Value = T;
    virtual ~Notifier() = default;
    virtual T build() = 0;

    const T &state() const
    {
        if (!_element || !_element->current())
            throw StateError("notifier state read before its first build");
        return *_element->current();
    }

protected:
    void setState(T next)
    {
        if (!_element)
            throw StateError("notifier used before its first build");
        _element->setState(std::move(next));
        _element->container().flush();
    }
    Ref &ref() const { return _element->ref(); }

private:
    template <typename>
    friend class detail::NotifierElement;
    detail::Element<T> *_element = nullptr;
};

// Editable state that loads first: `build()` is a task; the state is an AsyncValue.
template <typename T>
class AsyncNotifier {
public:
    using Value = T;
    virtual ~AsyncNotifier() = default;
    virtual Task<T> build() = 0;

    const AsyncValue<T> &state() const
    {
        if (!_element || !_element->current())
            throw StateError("notifier state read before its first build");
        return *_element->current();
    }

protected:
    // Replaces the state; a build still running is then ignored.
    void setState(AsyncValue<T> next)
    {
        if (!_element)
            throw StateError("notifier used before its first build");
        _element->setState(std::move(next));
        _element->container().flush();
    }
    Ref &ref() const { return _element->ref(); }
    // Fires when the notifier is destroyed: check it after a `co_await` in a command.
    Async::StopToken stopToken() const { return _lifetime.token(); }

private:
    template <typename>
    friend class detail::AsyncNotifierElement;
    detail::Element<AsyncValue<T>> *_element = nullptr;
    Async::Lifetime _lifetime;
};

namespace detail {

template <typename N>
class NotifierElement final : public ElementWithCreate<typename N::Value, std::function<std::unique_ptr<N>()>> {
    using Base = ElementWithCreate<typename N::Value, std::function<std::unique_ptr<N>()>>;

public:
    using Base::Base;
    N &notifier() { return *_notifier; }

protected:
    void build() override
    {
        std::optional<typename N::Value> next;
        std::exception_ptr error;
        try {
            if (!_notifier) {
                _notifier = (*this->_create)();
                _notifier->_element = this;
            }
            next.emplace(_notifier->build());
        } catch (...) {
            error = std::current_exception();
        }
        this->endBuilding();
        if (error)
            this->commitError(error);
        else
            this->commit(std::move(*next));
    }

private:
    std::unique_ptr<N> _notifier;
};

template <typename N>
class AsyncNotifierElement final : public AsyncElementBase<typename N::Value> {
public:
    using Create = std::function<std::unique_ptr<N>()>;
    AsyncNotifierElement(ProviderContainer &c, Key key, ProviderOptions options, std::shared_ptr<const Create> create)
        : AsyncElementBase<typename N::Value>(c, std::move(key), std::move(options)), _create(std::move(create)) {}
    N &notifier() { return *_notifier; }

protected:
    void build() override
    {
        using T = typename N::Value;
        AsyncValue<T> first;
        try {
            if (!_notifier) {
                _notifier = (*_create)();
                _notifier->_element = this;
            }
            first = this->start(_notifier->build(), _create);
        } catch (...) {
            first = AsyncValue<T>::error(std::current_exception()).withPrevious(this->previous());
        }
        this->endBuilding();
        this->commit(std::move(first));
    }

private:
    std::shared_ptr<const Create> _create;
    std::unique_ptr<N> _notifier;
};

} // namespace detail

// The state of a `Notifier<T>` subclass N: watch gives T, `read(p.notifier())` gives N&.
template <typename N>
class NotifierProvider : public detail::ProviderBase<NotifierProvider<N>, typename N::Value,
                                                     std::function<std::unique_ptr<N>()>, detail::NotifierElement<N>> {
    using Base = detail::ProviderBase<NotifierProvider<N>, typename N::Value, std::function<std::unique_ptr<N>()>,
                                      detail::NotifierElement<N>>;

public:
    using Base::Base;
    explicit NotifierProvider(ProviderOptions options = {})
        requires std::default_initializable<N>
        : Base([] { return std::make_unique<N>(); }, std::move(options)) {}
    template <typename Arg>
    using FamilyCreate = std::function<std::unique_ptr<N>(Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)] { return create(arg); };
    }

    NotifierOf<NotifierProvider> notifier() const { return {*this}; }
    static N &notifierIn(detail::Element<typename N::Value> &element)
    {
        return static_cast<detail::NotifierElement<N> &>(element).notifier();
    }
};

// The state of an `AsyncNotifier<T>` subclass N: watch gives AsyncValue<T>.
template <typename N>
class AsyncNotifierProvider
    : public detail::ProviderBase<AsyncNotifierProvider<N>, AsyncValue<typename N::Value>,
                                  std::function<std::unique_ptr<N>()>, detail::AsyncNotifierElement<N>> {
    using Base = detail::ProviderBase<AsyncNotifierProvider<N>, AsyncValue<typename N::Value>,
                                      std::function<std::unique_ptr<N>()>, detail::AsyncNotifierElement<N>>;

public:
    using Base::Base;
    explicit AsyncNotifierProvider(ProviderOptions options = {})
        requires std::default_initializable<N>
        : Base([] { return std::make_unique<N>(); }, std::move(options)) {}
    template <typename Arg>
    using FamilyCreate = std::function<std::unique_ptr<N>(Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return [create = std::move(create), arg = std::move(arg)] { return create(arg); };
    }

    NotifierOf<AsyncNotifierProvider> notifier() const { return {*this}; }
    static N &notifierIn(detail::Element<AsyncValue<typename N::Value>> &element)
    {
        return static_cast<detail::AsyncNotifierElement<N> &>(element).notifier();
    }
};

// The notifier of a `StateProvider`: a value that anyone may set.
template <typename T>
class StateHolder final : public Notifier<T> {
public:
    explicit StateHolder(std::function<T(Ref &)> initial) : _initial(std::move(initial)) {}
    T build() override { return _initial(this->ref()); }
    void set(T value) { this->setState(std::move(value)); }
    template <typename F>
    void update(F &&change)
    {
        this->setState(change(this->state()));
    }

private:
    std::function<T(Ref &)> _initial;
};

// A plain settable value: `ref.read(p.notifier()).set(v)`.
template <typename T>
class StateProvider : public NotifierProvider<StateHolder<T>> {
    using Base = NotifierProvider<StateHolder<T>>;

public:
    explicit StateProvider(std::function<T(Ref &)> initial, ProviderOptions options = {})
        : Base(holder(std::move(initial)), std::move(options)) {}
    StateProvider(detail::Key key, typename Base::Create create, ProviderOptions options)
        : Base(std::move(key), std::move(create), std::move(options)) {}
    template <typename Arg>
    using FamilyCreate = std::function<T(Ref &, Arg)>;
    template <typename Arg>
    static typename Base::Create bind(FamilyCreate<Arg> create, Arg arg)
    {
        return holder([create = std::move(create), arg = std::move(arg)](Ref &ref) { return create(ref, arg); });
    }

    // Starts from `value` instead of the initial body.
    Override overrideWithValue(T value) const
    {
        return this->overrideWith(holder([value](Ref &) { return value; }));
    }

private:
    static typename Base::Create holder(std::function<T(Ref &)> initial)
    {
        return [initial = std::move(initial)] { return std::make_unique<StateHolder<T>>(initial); };
    }
};

// Providers keyed by an argument: `family(arg)` gives the provider of that argument; equal
// arguments give the same state. Coroutine bodies take the argument by value.
template <typename P, typename Arg>
class Family {
public:
    using Create = typename P::template FamilyCreate<Arg>;

    explicit Family(Create create, ProviderOptions options = {})
        : Family(std::make_shared<int>(0), std::move(create), std::move(options)) {}

    P operator()(Arg arg) const
    {
        detail::Key key{_origin, std::make_shared<const detail::KeyArgOf<Arg>>(arg)};
        return P(std::move(key), P::template bind<Arg>(_create, std::move(arg)), _options);
    }

    // What its members' keys share: `ProviderContainer::invalidate(family)` finds them by it.
    const std::shared_ptr<const void> &origin() const { return _origin; }

    // Replaces the body of every member of the family.
    Override overrideWith(Create create) const
    {
        Family replacement(_origin, std::move(create), _options);
        return Override(detail::Key{_origin, nullptr}, true, [replacement](ProviderContainer &c, const detail::Key &key) {
            const auto &arg = static_cast<const detail::KeyArgOf<Arg> &>(*key.arg).value;
            return replacement(arg).createElement(c);
        });
    }

private:
    Family(std::shared_ptr<const void> origin, Create create, ProviderOptions options)
        : _origin(std::move(origin)), _create(std::move(create)), _options(std::move(options)) {}

    std::shared_ptr<const void> _origin;
    Create _create;
    ProviderOptions _options;
};

} // namespace Kovalu::State
