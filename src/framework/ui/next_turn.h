#pragma once

// Work put off to the next turn of the event loop, never run once its owner is gone.
// `NextTurn` is a member of the owner and calls its function once however many times it was asked
// for before then: for work that many changes may ask for in a row (a list filled again), or that
// must not run under the click that asked for it.
//   Ui::NextTurn _remplir{this, [this] { remplir(); }};   // member of the widget
//   _remplir.request();
// `onNextTurn` is the one-off form: each call runs once, on the owner's thread (focus a field once
// it is shown, leave a tap's handler before the row it belongs to is rebuilt).
//   Ui::onNextTurn(champ, [champ] { champ->setFocus(); });
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace Kovalu::Ui {

// A null owner runs nothing: it is already gone.
inline void onNextTurn(QObject *owner, std::function<void()> fn)
{
    if (owner)
        QMetaObject::invokeMethod(owner, std::move(fn), Qt::QueuedConnection);
}

class NextTurn {
public:
    NextTurn(QObject *owner, std::function<void()> fn) : _owner(owner), _fn(std::move(fn)) {}
    NextTurn(const NextTurn &) = delete;
    NextTurn &operator=(const NextTurn &) = delete;
    ~NextTurn() { *_alive = false; }

    void request()
    {
        if (_pending || !_owner)
            return;
        _pending = true;
        QMetaObject::invokeMethod(
            _owner.data(),
            [this, alive = std::weak_ptr<bool>(_alive)] {
                if (auto flag = alive.lock(); flag && *flag && _pending) {
                    _pending = false;
                    _fn();
                }
            },
            Qt::QueuedConnection);
    }
    // Drops a pending call: the work was just done another way.
    void cancel() { _pending = false; }

private:
    QPointer<QObject> _owner;
    std::function<void()> _fn;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _pending = false;
};

} // namespace Kovalu::Ui
