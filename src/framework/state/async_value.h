#pragma once

// The state of a value that arrives later: loading, data or error. A reload keeps the previous
// value (and a failure keeps the last good value), so a screen can go on showing it.
// The value is held once, immutable and shared: copies of an AsyncValue (a reload, a listener's
// previous state) cost no copy of the value, and two states holding the same value compare equal
// without comparing it.
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Kovalu::State {

// Misuse of the state layer (reading a value that is not there, using a disposed reference).
class StateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class AsyncValue {
public:
    using Value = T;

    AsyncValue() = default; // loading, nothing yet

    static AsyncValue loading() { return {}; }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v._value = std::make_shared<const std::optional<T>>(std::in_place, std::move(value));
        v._loading = false;
        return v;
    }
    // Data already held elsewhere, read-only (a live query's last result): kept without a copy.
    static AsyncValue shared(std::shared_ptr<const std::optional<T>> value)
    {
        AsyncValue v;
        if (value && value->has_value())
            v._value = std::move(value);
        v._loading = false;
        return v;
    }
    static AsyncValue error(std::exception_ptr error)
    {
        AsyncValue v;
        v._error = error;
        v._loading = false;
        return v;
    }

    bool isLoading() const { return _loading; }
    bool hasValue() const { return bool(_value); }
    bool hasError() const { return bool(_error); }
    const std::optional<T> &valueOrNull() const { return _value ? *_value : kNone; }
    // The value as a shared pointer (null while there is none): kept by a table or a cache at no
    // copy, and the same pointer for as long as the value is the same.
    std::shared_ptr<const T> sharedValue() const
    {
        return _value ? std::shared_ptr<const T>(_value, &**_value) : nullptr;
    }
    std::exception_ptr error() const { return _error; }

    // The value; else rethrows the failure; else (still loading) throws StateError.
    const T &requireValue() const
    {
        if (_value)
            return **_value;
        if (_error)
            std::rethrow_exception(_error);
        throw StateError("AsyncValue has no value yet");
    }

    // The same value and failure, marked as loading again (a reload).
    AsyncValue asLoading() const
    {
        AsyncValue v = *this;
        v._loading = true;
        return v;
    }

    // A failure or a loading state that carries over the value of `previous`.
    AsyncValue withPrevious(const AsyncValue &previous) const
    {
        AsyncValue v = *this;
        if (!v._value && (v._error || v._loading))
            v._value = previous._value;
        return v;
    }

    // Chooses what to show: while reloading, the previous value counts as data; a failure
    // wins over an older value once loading has ended.
    template <typename OnData, typename OnError, typename OnLoading>
    auto when(OnData &&onData, OnError &&onError, OnLoading &&onLoading) const
    {
        if (_loading && !_value)
            return onLoading();
        if (!_loading && _error)
            return onError(_error);
        return onData(**_value);
    }

    // The same value is equal without a comparison; values are compared only when T can be.
    friend bool operator==(const AsyncValue &a, const AsyncValue &b)
    {
        if (a._loading != b._loading || a._error != b._error)
            return false;
        if (a._value == b._value)
            return true;
        if constexpr (std::equality_comparable<T>)
            return a._value && b._value && **a._value == **b._value;
        return false;
    }

private:
    static inline const std::optional<T> kNone{};

    // Never an empty optional: no value is a null pointer. An optional, so that valueOrNull()
    // gives a reference without a copy.
    std::shared_ptr<const std::optional<T>> _value;
    std::exception_ptr _error;
    bool _loading = true;
};

} // namespace Kovalu::State
