#pragma once

// The stop token of an object that a task works for without owning it (the widget a free
// function was given to show its questions and messages over): its tokens fire when that object
// is destroyed, or at once for no object. A local of the task, for as long as it checks the token;
// it stops listening when it goes.
//   QCoro::Task<> demander(QWidget *contexte) {
//       const Ui::LifetimeOf vie(contexte);
//       const Async::StopToken stop = vie.token();
//       const bool oui = co_await Shared::confirmer(contexte, titre, question, options);
//       if (!oui || stop.stopRequested())   // the widget may be gone: touch nothing
//           co_return;
#include "framework/async/stop_token.h"

#include <QMetaObject>
#include <QObject>

namespace Kovalu::Ui {

class LifetimeOf {
public:
    explicit LifetimeOf(const QObject *object);
    LifetimeOf(const LifetimeOf &) = delete;
    LifetimeOf &operator=(const LifetimeOf &) = delete;
    ~LifetimeOf();

    Async::StopToken token() const { return _source.token(); }

private:
    Async::StopSource _source;
    QMetaObject::Connection _destroyed;
};

} // namespace Kovalu::Ui
