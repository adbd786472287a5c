#pragma once

// A watch query as an Async::Stream, so that StreamProviders and widgets follow database queries
// the way they follow any other source:
//   Async::Stream<std::vector<Produit>> produits = Sql::toStream(db.watch(sql, args, {u"t"_s}, mapRow));
//   auto sub = produits.listen([](const auto &rows) { show(rows); }, [](std::exception_ptr e) { fail(e); });
// Each listen subscribes afresh (first result at once, then after every commit touching the
// query's tables); cancelling the stream's subscription ends the watch query's. Results are shared,
// so a StreamProvider keeps the very list the query holds, without a copy.
#include "framework/async/stream.h"
#include "framework/sql/watch_query.h"

#include <memory>

namespace Kovalu::Sql {

template <typename T>
Async::Stream<T> toStream(WatchQuery<T> query)
{
    return Async::Stream<T>([query = std::move(query)](Async::Emitter<T> out) {
        auto subscription = std::make_shared<Async::Subscription>(
            query.subscribeShared([out](Async::Shared<T> value) { out.shared(std::move(value)); },
                                  [out](std::exception_ptr error) { out.error(error); }));
        return std::function<void()>([subscription] { subscription->cancel(); });
    });
}

} // namespace Kovalu::Sql
