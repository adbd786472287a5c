#pragma once

// A sequence of values over time (a live query, the network state), delivered on the UI thread.
// A `Stream` is only a recipe: each `listen` starts the source afresh and the returned
// `Subscription` stops it (on `cancel()` or destruction).
//
//   Stream<int> ticks([](Emitter<int> out) { auto *t = startTicker(out); return [t] { delete t; }; });
//   auto sub = ticks.listen([](const int &n) { show(n); }, [](std::exception_ptr e) { fail(e); });
//   auto online = Stream<bool>::fromSignal(connectivity, &Connectivity::onlineChanged);
//
// The source is called with an `Emitter` and returns the function that stops it. After the
// cancel, the emitter drops whatever it is still given, so a late value never reaches a listener.
#include "framework/async/subscription.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Kovalu::Async {

// A value held once and read by many (a live query's last result, the state that shows it).
// Never an empty optional: the optional lets a state that may hold no value adopt it as it is.
template <typename T>
using Shared = std::shared_ptr<const std::optional<T>>;

// Made mutable, so that its last holder may take it (takeOrCopy).
template <typename T>
Shared<T> share(T value)
{
    return std::make_shared<std::optional<T>>(std::in_place, std::move(value));
}

// The value itself when `shared` has no other holder (no one can still read it: no weak pointer
// is ever made of one), else a copy.
template <typename T>
T takeOrCopy(Shared<T> shared)
{
    if (shared.use_count() == 1)
        return std::move(*const_cast<std::optional<T> &>(*shared));
    return **shared;
}

template <typename T>
class Emitter {
public:
    void value(const T &v) const
    {
        if (_sink->active && _sink->onValue)
            _sink->onValue(v);
    }
    // A value nobody else holds (a query's fresh result): a listener that keeps it takes it
    // without a copy.
    void value(T &&v) const
    {
        if (!_sink->active)
            return;
        if (_sink->onShared)
            _sink->onShared(share(std::move(v)));
        else if (_sink->onValue)
            _sink->onValue(v);
    }
    // A value held elsewhere too, read-only: a listener that keeps it shares it.
    void shared(Shared<T> v) const
    {
        if (!_sink->active || !v)
            return;
        if (_sink->onShared)
            _sink->onShared(std::move(v));
        else if (_sink->onValue)
            _sink->onValue(**v);
    }
    void error(std::exception_ptr e) const
    {
        if (_sink->active && _sink->onError)
            _sink->onError(e);
    }
    bool active() const { return _sink->active; }

private:
    template <typename>
    friend class Stream;
    struct Sink {
        bool active = true;
        std::function<void(const T &)> onValue;
        std::function<void(Shared<T>)> onShared; // keeps the values handed over or shared; onValue sees the others
        std::function<void(std::exception_ptr)> onError;
    };
    explicit Emitter(std::shared_ptr<Sink> sink) : _sink(std::move(sink)) {}
    std::shared_ptr<Sink> _sink;
};

template <typename T>
class Stream {
public:
    using Source = std::function<std::function<void()>(Emitter<T>)>;

    explicit Stream(Source source) : _source(std::move(source)) {}

    // Emits `value` once, at once, on every listen.
    static Stream just(T value)
    {
        return Stream([value = std::move(value)](Emitter<T> out) {
            out.value(value);
            return std::function<void()>([] {});
        });
    }

    // Never emits: a value still being worked out upstream.
    static Stream never()
    {
        return Stream([](Emitter<T>) { return std::function<void()>([] {}); });
    }

    // Follows a one-argument signal of `sender`; the value of each emission is passed on.
    template <typename Sender, typename Signal>
    static Stream fromSignal(Sender *sender, Signal signal)
    {
        QPointer<Sender> guarded(sender);
        return Stream([guarded, signal](Emitter<T> out) {
            if (!guarded)
                return std::function<void()>([] {});
            auto connection = QObject::connect(guarded.data(), signal, guarded.data(),
                                               [out](const auto &v) { out.value(T(v)); });
            return std::function<void()>([connection] { QObject::disconnect(connection); });
        });
    }

    // A stream of `fn(value)` for each value of this one; errors pass through unchanged.
    template <typename Fn, typename U = std::invoke_result_t<Fn, const T &>>
    Stream<U> map(Fn fn) const
    {
        return Stream<U>([source = *this, fn = std::move(fn)](Emitter<U> out) {
            auto subscription = std::make_shared<Subscription>(source.listen(
                [out, fn](const T &value) { out.value(fn(value)); },
                [out](std::exception_ptr error) { out.error(error); }));
            return std::function<void()>([subscription] { subscription->cancel(); });
        });
    }

    Subscription listen(std::function<void(const T &)> onValue,
                        std::function<void(std::exception_ptr)> onError = {}) const
    {
        auto sink = std::make_shared<typename Emitter<T>::Sink>();
        sink->onValue = std::move(onValue);
        sink->onError = std::move(onError);
        auto stop = _source(Emitter<T>(sink));
        return Subscription([sink, stop = std::move(stop)] {
            sink->active = false;
            if (stop)
                stop();
        });
    }

    // The same for a listener that keeps its values: it takes those the source hands over and a
    // copy of those it only shows.
    Subscription listenTaking(std::function<void(T &&)> onValue,
                              std::function<void(std::exception_ptr)> onError = {}) const
    {
        return listenShared([onValue = std::move(onValue)](Shared<T> value) { onValue(takeOrCopy(std::move(value))); },
                            std::move(onError));
    }

    // The same for a listener that keeps its values read-only: it shares those the source holds
    // too, takes those handed over and a copy of those it only shows.
    Subscription listenShared(std::function<void(Shared<T>)> onValue,
                              std::function<void(std::exception_ptr)> onError = {}) const
    {
        auto sink = std::make_shared<typename Emitter<T>::Sink>();
        sink->onValue = [onValue](const T &value) { onValue(share(T(value))); };
        sink->onShared = std::move(onValue);
        sink->onError = std::move(onError);
        auto stop = _source(Emitter<T>(sink));
        return Subscription([sink, stop = std::move(stop)] {
            sink->active = false;
            if (stop)
                stop();
        });
    }

private:
    Source _source;
};

} // namespace Kovalu::Async
