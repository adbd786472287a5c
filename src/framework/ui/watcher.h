#pragma once

// Lets a widget follow providers: give it the widget's refresh function, read providers through
// it inside that function, and it calls the function again (once per event-loop turn, however
// many changes came) when any of them changes. It stops listening when it is destroyed, so a
// member of the widget is all it takes. A failure of the refresh (a provider whose build failed,
// read inside it) goes to the unexpected-error handler, never to the event loop; what the refresh
// read before failing is still followed, so a change there brings another try.
//
//   Ui::Watcher _watch{this, container, [this] { refresh(); }};   // member of the widget
//   void refresh() { _total->setText(format(_watch(cartTotalProvider))); }
//   // in the constructor, after building the layout: _watch.refresh();
#include "framework/async/task.h"
#include "framework/state/state.h"
#include "framework/ui/next_turn.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace Kovalu::Ui {

class Watcher {
public:
    Watcher(QObject *owner, State::ProviderContainer &container, std::function<void()> refresh)
        : _container(container), _refresh(std::move(refresh)), _next(owner, [this] { this->refresh(); }) {}
    Watcher(const Watcher &) = delete;
    Watcher &operator=(const Watcher &) = delete;

    // The current value of a provider (the state itself, valid until it changes) or selection,
    // followed until the next refresh.
    template <typename W>
    decltype(auto) operator()(const W &what)
    {
        _subscriptions.push_back(_container.listen(what, [this](const auto &) { _next.request(); }));
        return _container.read(what);
    }

    // Runs the refresh function now; what it reads replaces what was followed before.
    void refresh()
    {
        _next.cancel();
        auto previous = std::exchange(_subscriptions, {});
        try {
            _refresh();
        } catch (...) {
            Async::reportUnhandled(std::current_exception());
        }
        // Dropped only now, so that a provider read again is never left without a listener.
        previous.clear();
    }

    State::ProviderContainer &container() const { return _container; }

private:
    State::ProviderContainer &_container;
    std::function<void()> _refresh;
    std::vector<State::Subscription> _subscriptions;
    NextTurn _next; // declared last, so it goes first and no queued refresh outlives the members
};

} // namespace Kovalu::Ui
