#pragma once

// The one handle that stops something running on our behalf: a stream's source, a watch query,
// a provider listener, a timer of a `Clock`, a stop callback. It stops it when cancelled or
// destroyed, so keeping it as a member ties the thing to its owner's life.
//   _subscription = query.listen([this](const auto &rows) { show(rows); });   // stops with `this`
// Move-only; an empty one does nothing.
#include <functional>
#include <utility>

namespace Kovalu::Async {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription &&other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(_cancel, {}))
            cancel();
    }
    bool active() const { return bool(_cancel); }

private:
    std::function<void()> _cancel;
};

} // namespace Kovalu::Async
