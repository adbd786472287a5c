#pragma once

// The asynchronous face of one SQLite file. The writer, one connection on a thread of its own, runs
// every call in the order issued; each call returns a QCoro::Task resumed on the calling thread
// (the UI thread), with SQLite failures as Sql::Error exceptions crossing co_await.
//   Sql::Database db(path, schema);           // opens lazily, on the first call
//   auto rows = co_await db.customSelect(u"SELECT id, nom FROM t WHERE boutique_id = ?"_s, args, mapRow);
//   co_await db.transaction([&](Sql::Connection &c) { ... many synchronous statements, one hop ... });
//   auto live = db.watch(sql, args, {u"t"_s}, mapRow);   // see watch_query.h
// Interactive reads (a barcode lookup, a search, a list) go to the reader, a second, read-only
// connection on its own thread: they never wait behind a long write transaction, and see what
// had committed when they start (a write not yet awaited may not be there). In the WAL journal a
// reader and the writer do not block each other.
//   auto produit = co_await db.selectOptional(u"SELECT * FROM t WHERE code = ?"_s, args, mapRow);
//   auto page = co_await db.read([=](Sql::Connection &c) { return std::pair(c.select(...), c.select(...)); });
// Write table operations as functions of Sql::Connection& so they compose inside transactions,
// and call them through run() or transaction() from the UI thread.
// Destroying the database finishes the calls already issued and closes the file; await your
// calls before that, since their continuations are not resumed afterwards.
#include "framework/sql/chunked_list.h"
#include "framework/sql/connection.h"
#include "framework/sql/watch_query.h"
#include "framework/sql/worker.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <concepts>
#include <numeric>
#include <optional>

namespace Kovalu::Sql {

class Database {
public:
    explicit Database(QString path, Schema schema = {}, Options options = {});
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return _path; }

    // Runs fn(Connection&) on the worker; its result or exception comes back through the task.
    template <typename Fn>
    auto run(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>;
    // The same inside BEGIN IMMEDIATE ... COMMIT, rolled back if fn throws.
    template <typename Fn>
    auto transaction(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>;

    QCoro::Task<qint64> execute(QString sql, Args args = {});
    // Announces nothing to watch queries (see Connection::customStatement).
    QCoro::Task<void> customStatement(QString sql, Args args = {});
    template <typename Mapper>
    auto customSelect(QString sql, Args args, Mapper mapper)
        -> QCoro::Task<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>;

    // Runs fn(Connection&) on the reader, in one read transaction: its statements all see the
    // same committed state. Writing there fails.
    template <typename Fn>
    auto read(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>;
    // The rows of `sql`, read on the reader.
    template <typename Mapper>
    auto select(QString sql, Args args, Mapper mapper)
        -> QCoro::Task<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>;
    // At most one row of `sql`, read on the reader; more than one throws InvalidDataError.
    template <typename Mapper>
    auto selectOptional(QString sql, Args args, Mapper mapper)
        -> QCoro::Task<std::optional<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>;

    // A live list of mapped rows that re-runs after commits touching `tables`.
    template <typename Mapper>
    auto watch(QString sql, Args args, const QStringList &tables, Mapper mapper)
        -> WatchQuery<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>;
    // The same list for a large result of one table of which a write changes few rows: the
    // records of the rows that no change has touched since the previous result are kept, the
    // others read again, and the result shares with the one before it every chunk of records
    // that no change reached (see ChunkedList). `sql` gives the rows with their rowid as a column named kRowKey;
    // `keysSql`, with the same arguments, gives those rowids alone in the same order (an
    // index-only read, hence an ORDER BY that leaves no ties); `rowSql` reads one row of `sql`
    // by its rowid, its one argument. A change that cannot be told row by row reads all again.
    // The rows read again are compared there, on the worker: a write that leaves the list as a
    // subscription last received it (a pull rewriting rows with their own values) sends it nothing.
    template <typename Mapper>
    auto watchKeyed(QString table, QString sql, QString keysSql, QString rowSql, Args args, Mapper mapper)
        -> WatchQuery<ChunkedList<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>;
    static constexpr const char *kRowKey = "row_key";
    // A live value of any query function (a count, one row, a join) run on the worker.
    template <typename Query>
    auto watchQuery(const QStringList &tables, Query query) -> WatchQuery<std::invoke_result_t<Query &, Connection &>>;

    // Later calls fail with Sql::Error.
    QCoro::Task<void> close();

private:
    static QSet<QString> tableKeys(const QStringList &tables);
    Detail::Worker &reader(); // made at the first read

    QString _path;
    Options _options;
    std::shared_ptr<Detail::FileState> _file = std::make_shared<Detail::FileState>();
    std::unique_ptr<Detail::Worker> _reader; // before the writer: it waits for the writer's opening
    std::shared_ptr<Detail::Worker> _worker; // the writer
};

template <typename Fn>
auto Database::run(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>
{
    return _worker->run([fn = std::move(fn)](Connection &c) mutable {
        c.ensureOpen();
        return fn(c);
    });
}

template <typename Fn>
auto Database::read(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>
{
    return reader().run([fn = std::move(fn)](Connection &c) mutable { return c.readTransaction(fn); });
}

template <typename Mapper>
auto Database::select(QString sql, Args args, Mapper mapper)
    -> QCoro::Task<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>
{
    // One statement needs no transaction around it to read one state of the file.
    return reader().run([sql = std::move(sql), args = std::move(args), mapper = std::move(mapper)](Connection &c) mutable {
        return c.select(sql, args, mapper);
    });
}

template <typename Mapper>
auto Database::selectOptional(QString sql, Args args, Mapper mapper)
    -> QCoro::Task<std::optional<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>
{
    return reader().run([sql = std::move(sql), args = std::move(args), mapper = std::move(mapper)](Connection &c) mutable {
        return c.selectOptional(sql, args, mapper);
    });
}

template <typename Fn>
auto Database::transaction(Fn fn) -> QCoro::Task<std::invoke_result_t<Fn &, Connection &>>
{
    return run([fn = std::move(fn)](Connection &c) mutable { return c.transaction(fn); });
}

template <typename Mapper>
auto Database::customSelect(QString sql, Args args, Mapper mapper)
    -> QCoro::Task<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>
{
    return run([sql = std::move(sql), args = std::move(args), mapper = std::move(mapper)](Connection &c) mutable {
        return c.select(sql, args, mapper);
    });
}

template <typename Mapper>
auto Database::watch(QString sql, Args args, const QStringList &tables, Mapper mapper)
    -> WatchQuery<std::vector<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>
{
    return watchQuery(tables, [sql = std::move(sql), args = std::move(args), mapper = std::move(mapper)](Connection &c) {
        return c.select(sql, args, mapper);
    });
}

template <typename Mapper>
auto Database::watchKeyed(QString table, QString sql, QString keysSql, QString rowSql, Args args, Mapper mapper)
    -> WatchQuery<ChunkedList<std::decay_t<std::invoke_result_t<Mapper &, const Row &>>>>
{
    using T = std::decay_t<std::invoke_result_t<Mapper &, const Row &>>;
    using Rows = ChunkedList<T>;
    // The last result, shared read-only with the subscriptions that received it, the rowid of each
    // of its records and their places by rowid: the next result takes the chunks that no change
    // touched from it, so the records are held once however many hold the list, and the list
    // before too. All on the worker. `version` grows when a result differs from the one before.
    struct Kept {
        Async::Shared<Rows> rows;
        std::vector<qint64> keys;
        std::vector<quint32> byRowid; // places in `keys`, by rowid ascending
        quint64 seen = 0;
        quint64 version = 0;
    };
    auto kept = std::make_shared<Kept>();
    // The place of `rowid` in the last result, if it is there; `hint` is the likely one.
    const auto placeOf = [kept](qint64 rowid, size_t hint) -> std::optional<size_t> {
        if (hint < kept->keys.size() && kept->keys[hint] == rowid)
            return hint;
        const auto found = std::lower_bound(kept->byRowid.begin(), kept->byRowid.end(), rowid,
                                            [&](quint32 place, qint64 r) { return kept->keys[place] < r; });
        if (found == kept->byRowid.end() || kept->keys[*found] != rowid)
            return std::nullopt;
        return size_t(*found);
    };
    // Whether a record read again differs from the one kept (no equality: always).
    const auto differs = [](const T *before, const T &now) {
        if constexpr (std::equality_comparable<T>)
            return !before || !(*before == now);
        else
            return true;
    };
    // The next result, built beside the last: a record equal to the one at its place there is
    // kept, so that the chunks no change touched are the very same.
    struct Next {
        typename Rows::Builder rows;
        std::vector<qint64> keys;
        bool different = false;
        size_t hint = 0;
    };
    const auto startNext = [kept] {
        Next next{typename Rows::Builder(kept->rows ? **kept->rows : Rows()), {}};
        next.keys.reserve(kept->keys.size() + 16);
        return next;
    };
    // Adds the row `rowid` at `place` in the last result (if there): `read` its record when it was
    // read again, else the record kept.
    const auto add = [kept, differs](Next &next, qint64 rowid, std::optional<size_t> place, std::optional<T> read) {
        next.keys.push_back(rowid);
        if (place)
            next.hint = *place + 1;
        const T *before = place ? &(**kept->rows)[*place] : nullptr;
        if (read && differs(before, *read)) {
            next.different = true;
            next.rows.append(std::move(*read));
        } else {
            next.rows.keep(*place);
        }
    };
    // Makes the next result the kept one when it differs from the last; true then.
    auto keep = [kept](Next next) {
        const bool keysChanged = next.keys != kept->keys;
        if (!next.different && !keysChanged && kept->rows)
            return false;
        if (keysChanged || !kept->rows) {
            kept->byRowid.resize(next.keys.size());
            std::iota(kept->byRowid.begin(), kept->byRowid.end(), quint32(0));
            std::sort(kept->byRowid.begin(), kept->byRowid.end(),
                      [&keys = next.keys](quint32 a, quint32 b) { return keys[a] < keys[b]; });
            kept->keys = std::move(next.keys);
        }
        kept->rows = Async::share(std::move(next.rows).build());
        return true;
    };
    // Brings the kept result up to date; true when it changed.
    auto refresh = [=](Connection &c, const std::optional<QSet<qint64>> &changed) {
        if (changed && changed->isEmpty() && kept->rows)
            return false;
        auto readAll = [&] {
            Next next = startNext();
            c.forEach(sql, args, [&](const Row &r) {
                const qint64 rowid = r.integer(kRowKey);
                add(next, rowid, kept->rows ? placeOf(rowid, next.hint) : std::nullopt, mapper(r));
            });
            return keep(std::move(next));
        };
        if (!changed || !kept->rows || size_t(changed->size()) > kept->keys.size() / 4)
            return readAll();
        // The changed records are read again only if they are still in the result.
        Next next = startNext();
        bool missing = false;
        c.forEach(keysSql, args, [&](const Row &key) {
            const qint64 rowid = key.integer(kRowKey);
            const std::optional<size_t> place = placeOf(rowid, next.hint);
            if (place && !changed->contains(rowid)) {
                add(next, rowid, place, std::nullopt);
                return;
            }
            std::optional<T> read;
            c.forEach(rowSql, {rowid}, [&](const Row &r) { read = mapper(r); });
            missing = missing || !read;
            if (read)
                add(next, rowid, place, std::move(read));
        });
        if (missing) // a row of the keys that its own read did not find
            return readAll();
        return keep(std::move(next));
    };
    // A read that fails leaves the changes to be read again by the next run.
    auto update = [=](Connection &c) {
        const std::optional<QSet<qint64>> changed = c.changedRowsSince(table, kept->seen);
        const quint64 sequence = c.changeSequence();
        const bool different = refresh(c, changed);
        kept->seen = sequence;
        return different;
    };
    using Query = WatchQuery<Rows>;
    return Query(_worker, tableKeys({table}), typename Query::RerunFactory([=] {
        // The version of the result this subscription received last.
        return typename Query::Rerun([=, received = quint64(0)](Connection &c) mutable -> Async::Shared<Rows> {
            if (update(c))
                ++kept->version;
            if (received == kept->version)
                return nullptr;
            received = kept->version;
            return kept->rows;
        });
    }));
}

template <typename Query>
auto Database::watchQuery(const QStringList &tables, Query query) -> WatchQuery<std::invoke_result_t<Query &, Connection &>>
{
    return {_worker, tableKeys(tables), std::move(query)};
}

} // namespace Kovalu::Sql
