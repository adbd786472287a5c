#pragma once

// The one SQLite connection, used synchronously on the database worker thread. Database::run and
// Database::transaction hand it to your function; everything a transaction does happens in that
// one call, so a sale of twenty statements costs one thread hop:
//   co_await db.transaction([&](Sql::Connection &c) {
//       c.insert(kVentes, vente.columns());
//       for (const auto &ligne : lignes) {
//           c.insert(kLignes, ligne.columns());
//           c.execute(u"UPDATE local_produits SET stock_actuel = stock_actuel - ? WHERE id = ?"_s, {ligne.qte, ligne.produit});
//       }
//   });
// Statements are prepared once and cached by their SQL text; values are always bound. The tables
// that a statement writes are learnt from SQLite's authorizer when it is prepared (which sees every
// table, WITHOUT ROWID ones included) and announced to watch queries after the write has committed:
// at the end of the statement outside a transaction, at COMMIT inside one, never after a rollback.
// A nested transaction() joins the outer one as a savepoint: its failure undoes only its own work
// when the outer function catches it, and everything commits together at the outer end.
// A ReadOnly connection (Database's reader) opens the file only once its writer has, and refuses
// every write. Its parts: statement_cache.h, write_log.h, row_change_log.h, companion_sql.h.
#include "framework/sql/companion_sql.h"
#include "framework/sql/file_state.h"
#include "framework/sql/row.h"
#include "framework/sql/row_change_log.h"
#include "framework/sql/schema.h"
#include "framework/sql/sql_error.h"
#include "framework/sql/sql_value.h"
#include "framework/sql/statement_cache.h"
#include "framework/sql/table.h"
#include "framework/sql/write_log.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kovalu::Sql {

enum class Access { ReadWrite, ReadOnly };

class Connection {
public:
    // `file` links a writer and its reader; without it a ReadOnly connection opens at once.
    Connection(QString path, Schema schema, Options options, Access access = Access::ReadWrite,
               std::shared_ptr<Detail::FileState> file = {});
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file and brings its schema up to date on first use. A failure is remembered and
    // thrown again by every later call; so is the closed state.
    void ensureOpen();
    void close();

    // Runs one statement; returns the number of rows it changed. Its written tables are announced.
    qint64 execute(const QString &sql, const Args &args = {});
    // Runs one statement without announcing anything to watch queries.
    void customStatement(const QString &sql, const Args &args = {});
    // Runs several statements without arguments (schema creation); announces nothing.
    void executeScript(const QString &sql);
    // Calls `onRow` for each result row.
    void forEach(const QString &sql, const Args &args, const std::function<void(const Row &)> &onRow);

    template <typename Mapper>
    auto select(const QString &sql, const Args &args, Mapper &&mapper);
    // Exactly one row, or throws InvalidDataError.
    template <typename Mapper>
    auto selectSingle(const QString &sql, const Args &args, Mapper &&mapper);
    // No row gives nullopt; more than one throws InvalidDataError.
    template <typename Mapper>
    auto selectOptional(const QString &sql, const Args &args, Mapper &&mapper);

    qint64 lastInsertRowId() const;

    // Typed writes of a companion's set columns, verified against the table first (nothing runs on
    // a failed verification). insert returns the new rowid (0 when OrIgnore skipped the row).
    qint64 insert(const Table &table, const ColumnMap &columns, InsertMode mode = InsertMode::Plain);
    // Inserts, or on a primary-key clash overwrites exactly the set columns.
    void upsert(const Table &table, const ColumnMap &columns);
    // Sets the set columns of the rows matching `where` (SQL with ? placeholders; empty: every row).
    qint64 update(const Table &table, const ColumnMap &columns, const QString &where = {}, const Args &whereArgs = {});
    qint64 remove(const Table &table, const QString &where = {}, const Args &whereArgs = {});

    template <typename Fn>
    auto transaction(Fn &&fn) -> std::invoke_result_t<Fn &, Connection &>;
    // The same with a deferred BEGIN, which takes no write lock: the statements of `fn` all read
    // the same committed state of the file.
    template <typename Fn>
    auto readTransaction(Fn &&fn) -> std::invoke_result_t<Fn &, Connection &>;
    bool inTransaction() const { return _depth > 0; }

    int userVersion();
    void setUserVersion(int version);
    bool hasColumn(const QString &table, const QString &column);
    // Upgrade steps: ALTER TABLE ... ADD COLUMN with the column's definition unless it exists.
    void addColumnIfMissing(const Table &table, const QString &column);

    // Announces tables as written (with the current transaction, if any) for a hand-written
    // update that the caller wants watch queries to see even through customStatement.
    void markWritten(const QStringList &tables);
    // The tables written by commits since the last call, lower-cased. For the worker.
    QSet<QString> takeCommittedTables();

    // Row changes, for lists that keep the records of untouched rows (Database::watchKeyed).
    // changeSequence() grows with every row change; changedRowsSince gives the rowids of `table`
    // changed after `since` was taken, or nullopt when that cannot be told: a change that SQLite
    // does not report row by row (a WITHOUT ROWID table, DELETE of a whole table), a script,
    // another connection's commit. Rolled-back changes count as changes.
    quint64 changeSequence() const { return _rowChanges.sequence(); }
    std::optional<QSet<qint64>> changedRowsSince(const QString &table, quint64 since);

    ::sqlite3 *handle() const { return _db; }

private:
    void open();
    // Lets the schema throw its own error for a refused file.
    void translateRefusal(const Error &refusal);
    // Returns whether any row changed.
    bool run(const QString &sql, const Args &args, const std::function<void(const Row &)> *onRow, bool announce);
    // Runs a bound statement to its end and keeps the books of the tables and rows it wrote.
    bool step(Detail::Statement &statement, const QString &sql, const std::function<void(const Row &)> *onRow, bool announce);
    // A companion write, verified as `check`; returns the number of rows changed.
    qint64 write(const Table &table, const ColumnMap &columns, Detail::WriteKind kind, Write check, const QString &where,
                 const Args &whereArgs);
    template <typename Fn>
    auto runTransaction(Fn &fn, bool immediate) -> std::invoke_result_t<Fn &, Connection &>;
    void beginTransaction(bool immediate);
    void commitTransaction();
    void rollbackTransaction() noexcept;
    void exec(const char *sql);
    static int authorize(void *self, int action, const char *a, const char *b, const char *db, const char *trigger);
    static void noteRowChange(void *self, int operation, const char *db, const char *table, qint64 rowid);

    QString _path;
    Schema _schema;
    Options _options;
    Access _access;
    std::shared_ptr<Detail::FileState> _file;
    ::sqlite3 *_db = nullptr;
    std::exception_ptr _failure;
    bool _closed = false;
    int _depth = 0;

    Detail::StatementCache _statements;
    QSet<QString> *_collecting = nullptr; // where the authorizer puts written tables
    Detail::WriteLog _writes;
    Detail::RowChangeLog _rowChanges;
    qint64 _dataVersion = -1;
};

template <typename Mapper>
auto Connection::select(const QString &sql, const Args &args, Mapper &&mapper)
{
    using T = std::decay_t<std::invoke_result_t<Mapper &, const Row &>>;
    std::vector<T> rows;
    forEach(sql, args, [&](const Row &row) { rows.push_back(mapper(row)); });
    return rows;
}

template <typename Mapper>
auto Connection::selectOptional(const QString &sql, const Args &args, Mapper &&mapper)
{
    using T = std::decay_t<std::invoke_result_t<Mapper &, const Row &>>;
    std::optional<T> result;
    forEach(sql, args, [&](const Row &row) {
        if (result)
            throw InvalidDataError(QStringLiteral("Expected at most one row"));
        result.emplace(mapper(row));
    });
    return result;
}

template <typename Mapper>
auto Connection::selectSingle(const QString &sql, const Args &args, Mapper &&mapper)
{
    auto result = selectOptional(sql, args, std::forward<Mapper>(mapper));
    if (!result)
        throw InvalidDataError(QStringLiteral("Expected exactly one row, got none"));
    return std::move(*result);
}

template <typename Fn>
auto Connection::transaction(Fn &&fn) -> std::invoke_result_t<Fn &, Connection &>
{
    return runTransaction(fn, true);
}

template <typename Fn>
auto Connection::readTransaction(Fn &&fn) -> std::invoke_result_t<Fn &, Connection &>
{
    return runTransaction(fn, false);
}

template <typename Fn>
auto Connection::runTransaction(Fn &fn, bool immediate) -> std::invoke_result_t<Fn &, Connection &>
{
    using R = std::invoke_result_t<Fn &, Connection &>;
    beginTransaction(immediate);
    if constexpr (std::is_void_v<R>) {
        try {
            fn(*this);
        } catch (...) {
            rollbackTransaction();
            throw;
        }
        commitTransaction();
    } else {
        std::optional<R> result;
        try {
            result.emplace(fn(*this));
        } catch (...) {
            rollbackTransaction();
            throw;
        }
        commitTransaction();
        return std::move(*result);
    }
}

} // namespace Kovalu::Sql
