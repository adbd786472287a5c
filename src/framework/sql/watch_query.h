#pragma once

// A live query: emits its result when subscribed, then again after every committed write that
// touched one of its tables (a transaction: once, at its commit; a rollback: never). Results are
// computed on the database worker and delivered on the subscriber's thread, in commit order.
//   auto query = db.watch(u"SELECT * FROM local_produits WHERE boutique_id = ?"_s, {boutique},
//                         {u"local_produits"_s}, mapProduit);
//   _subscription = query.subscribe([this](const std::vector<Produit> &rows) { show(rows); },
//                                   [this](std::exception_ptr error) { showError(error); });
// Destroying (or cancelling) the Async::Subscription stops it; nothing is delivered afterwards.
// A query made with `Rerun`s tells when its result is the one a subscription last received; that
// subscription is then sent nothing, and the result is freed on the worker.
#include "framework/async/stream.h"
#include "framework/async/subscription.h"
#include "framework/sql/worker.h"

#include <QSet>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Sql {

template <typename T>
class WatchQuery {
public:
    using Query = std::function<T(Connection &)>;
    // One subscription's runs: null when the result is the one it received last. A result may be
    // shared with other subscriptions and with the query itself: no one changes it.
    using Rerun = std::function<Async::Shared<T>(Connection &)>;
    using RerunFactory = std::function<Rerun()>;

    WatchQuery(std::weak_ptr<Detail::Worker> worker, QSet<QString> tables, Query query)
        : WatchQuery(std::move(worker), std::move(tables), RerunFactory([query = std::move(query)] {
                         return Rerun([query](Connection &c) { return Async::share(query(c)); });
                     }))
    {
    }
    WatchQuery(std::weak_ptr<Detail::Worker> worker, QSet<QString> tables, RerunFactory reruns)
        : _worker(std::move(worker))
        , _tables(std::move(tables))
        , _reruns(std::move(reruns))
    {
    }

    const QSet<QString> &tables() const { return _tables; }

    // Call on a thread with an event loop; both callbacks run there. Without onError a failing
    // query is skipped until the next write. Each result is handed over: onValue takes it without
    // a copy when no one else holds it.
    [[nodiscard]] Async::Subscription subscribe(std::function<void(T &&)> onValue,
                                                std::function<void(std::exception_ptr)> onError = {}) const
    {
        return subscribeShared([onValue = std::move(onValue)](Async::Shared<T> value) { onValue(Async::takeOrCopy(std::move(value))); },
                               std::move(onError));
    }
    // The same for a subscriber that keeps each result read-only, as the query holds it.
    [[nodiscard]] Async::Subscription subscribeShared(std::function<void(Async::Shared<T>)> onValue,
                                                      std::function<void(std::exception_ptr)> onError = {}) const
    {
        auto worker = _worker.lock();
        if (!worker)
            return {};
        auto watcher = std::make_shared<Detail::Watcher>(_tables, new QObject);
        watcher->run = [query = _reruns(), onValue = std::move(onValue), onError = std::move(onError),
                        self = watcher.get()](Connection &c) {
            Async::Shared<T> value;
            std::exception_ptr error;
            try {
                c.ensureOpen();
                value = query(c);
                if (!value)
                    return;
            } catch (...) {
                error = std::current_exception();
            }
            // `value` is moved in and out, so that the subscriber may be its only holder.
            self->deliver([value = std::move(value), error, onValue, onError, watcher = self->shared_from_this()]() mutable {
                if (watcher->isCancelled())
                    return;
                if (value)
                    onValue(std::move(value));
                else if (onError)
                    onError(error);
            });
        };
        worker->watch(watcher);
        return Async::Subscription([watcher = std::move(watcher), weak = _worker] {
            watcher->cancel();
            if (auto worker = weak.lock())
                worker->unwatch(watcher);
        });
    }

private:
    std::weak_ptr<Detail::Worker> _worker;
    QSet<QString> _tables;
    RerunFactory _reruns;
};

} // namespace Kovalu::Sql
