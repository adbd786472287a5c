#include "framework/sql/connection.h"

#include "framework/sql/sql_error.h"

#include <QStringEncoder>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cstring>

namespace Kovalu::Sql {

namespace {

// SQLite ignores case in table names, so the written tables are kept under one lower-case key;
// markWritten lowers its names the same way.
QString tableKey(const char *name)
{
    return QString::fromUtf8(name).toLower();
}

std::exception_ptr closedFailure()
{
    return std::make_exception_ptr(Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("The database is closed")));
}

} // namespace

Connection::Connection(QString path, Schema schema, Options options, Access access, std::shared_ptr<Detail::FileState> file)
    : _path(std::move(path))
    , _schema(std::move(schema))
    , _options(options)
    , _access(access)
    , _file(std::move(file))
{
}

Connection::~Connection()
{
    close();
}

// Opens at the first use and remembers a failure: later calls rethrow the same error without
// trying again. A closed connection never reopens.
void Connection::ensureOpen()
{
    if (_closed)
        std::rethrow_exception(closedFailure());
    if (_failure)
        std::rethrow_exception(_failure);
    // open() sets _db early, then runs statements that come back here; this return keeps them from
    // opening again.
    if (_db)
        return;
    const bool writer = _access == Access::ReadWrite;
    try {
        // A reader opens without creating or upgrading anything, so the writer has to be done
        // first.
        if (!writer && _file)
            _file->waitOpen();
        open();
    } catch (...) {
        // SQLite usually gives a handle even when opening fails, and it must be closed; cached
        // statements go before it. The writer then passes the error to the shared state.
        _failure = std::current_exception();
        _statements.clear();
        sqlite3_close_v2(_db);
        _db = nullptr;
        if (writer && _file)
            _file->opened(_failure);
        throw;
    }
    if (writer && _file)
        _file->opened(nullptr);
}

void Connection::open()
{
    // With NOMUTEX SQLite does no locking for this handle: two threads must not use it at once.
    const int flags = _access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(_path.toUtf8().constData(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(_db, rc, _path);
    // Errors then carry the precise code, such as 2067 for a unique constraint instead of the
    // general 19.
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, int(_options.busyTimeout.count()));
    if (_access == Access::ReadOnly)
        return; // the writer has created the file and brought it up to date
    sqlite3_set_authorizer(_db, &Connection::authorize, this);
    sqlite3_update_hook(_db, &Connection::noteRowChange, this);

    // Read before the journal mode is set, which rewrites the header of the file.
    int stored = 0;
    try {
        // A version above the schema's, or a negative one, is refused before anything is written
        // to the file.
        stored = userVersion(); // reading a file that is not a database fails here
        if (stored > _schema.version || stored < 0)
            throw NewerFileError(stored, _schema.version);
    } catch (const NewerFileError &refusal) {
        // The schema's callback sees the refusal first and may throw an error of its own in its
        // place; if it returns, the original goes on.
        translateRefusal(refusal);
        throw;
    } catch (const CorruptError &refusal) {
        translateRefusal(refusal);
        throw;
    }

    exec("PRAGMA journal_mode=WAL");
    exec(_options.synchronous == Synchronous::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // Files of earlier versions were written without enforcement and rely on it staying off.
    exec("PRAGMA foreign_keys=OFF");

    // Only an older file gets here, newer ones having been refused. Version 0, that of a new file,
    // runs create and no step.
    if (stored != _schema.version) {
        // All or nothing: a step that fails leaves the file at its old version with its data.
        transaction([&](Connection &) {
            if (stored == 0) {
                if (_schema.create)
                    _schema.create(*this);
            } else {
                // Sorted on a copy, since steps may be declared in any order. A file at version 3
                // with steps 5, 2 and 4 runs 4, then 5.
                auto steps = _schema.steps;
                std::sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.version < b.version; });
                for (const auto &step : steps)
                    if (stored < step.version)
                        step.run(*this);
            }
            // The version is part of the transaction, so it changes only together with the steps.
            setUserVersion(_schema.version);
        });
    }
    _writes.takeCommitted(); // creation and upgrades are nobody's news
}

void Connection::translateRefusal(const Error &refusal)
{
    if (_schema.refused)
        _schema.refused(refusal);
}

// May run twice, as the destructor calls it after an explicit close. Statements are dropped before
// the handle they belong to.
void Connection::close()
{
    _statements.clear();
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    _closed = true;
    if (_access == Access::ReadWrite && _file)
        _file->closed(closedFailure());
}

// Runs one or several statements without values or rows, stopping at the first error. Nothing run
// here is recorded in _writes.
void Connection::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqliteError(_db, rc, QString::fromUtf8(sql));
}

// Called by SQLite while it compiles a statement. It never forbids anything; it only adds the
// tables to be written, those written by triggers included, to the set being collected.
int Connection::authorize(void *self, int action, const char *a, const char *, const char *, const char *)
{
    auto *connection = static_cast<Connection *>(self);
    if (!connection->_collecting || !a)
        return SQLITE_OK;
    if (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) {
        // SQLite's own tables, such as sqlite_sequence, are left out.
        if (std::strncmp(a, "sqlite_", 7) != 0)
            connection->_collecting->insert(tableKey(a));
    }
    return SQLITE_OK;
}

void Connection::noteRowChange(void *self, int, const char *, const char *table, qint64 rowid)
{
    static_cast<Connection *>(self)->_rowChanges.note(table, rowid);
}

// The hook sees this connection's changes only. data_version moves when another connection
// commits, not on our own commits, so a new value means that rows may have changed unseen and the
// tracking so far cannot be relied on.
std::optional<QSet<qint64>> Connection::changedRowsSince(const QString &table, quint64 since)
{
    ensureOpen();
    qint64 dataVersion = 0;
    forEach(QStringLiteral("PRAGMA data_version"), {}, [&](const Row &row) { dataVersion = row.integer("data_version"); });
    if (dataVersion != _dataVersion) { // another connection has committed to the file
        _dataVersion = dataVersion;
        _rowChanges.markAllUntracked();
    }
    return _rowChanges.changedSince(table, since);
}

namespace {

// Parameters count from 1. Texts and blobs are copied by SQLite, so the value may go away once
// this returns.
void bindValue(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    struct Binder {
        sqlite3_stmt *statement;
        int index;
        int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
        int operator()(qint64 v) const { return sqlite3_bind_int64(statement, index, v); }
        int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
        // A UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair 4 for its two units,
        // so three times the size is enough; up to 85 units fit on the stack. An empty string
        // binds as empty text, not as NULL.
        int operator()(const QString &v) const
        {
            // SQLite copies the text: encoded on the stack, a short one (an id, a code) costs no allocation.
            QVarLengthArray<char, 256> utf8(v.size() * 3);
            QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
            const char *end = encoder.appendToBuffer(utf8.data(), v);
            return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(end - utf8.constData()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        int operator()(const QByteArray &v) const
        {
            if (v.isEmpty()) // a null data pointer would bind NULL instead of an empty blob
                return sqlite3_bind_zeroblob(statement, index, 0);
            return sqlite3_bind_blob64(statement, index, v.constData(), sqlite3_uint64(v.size()), SQLITE_TRANSIENT);
        }
    };
    const int rc = std::visit(Binder{statement, index}, value.storage());
    if (rc != SQLITE_OK)
        throwSqliteError(sqlite3_db_handle(statement), rc, QString::fromUtf8(sqlite3_sql(statement)));
}

// SQLite reads a placeholder left unbound as NULL without complaint: two arguments for three
// placeholders would write a NULL unnoticed.
void checkPlaceholders(sqlite3_stmt *handle, size_t given, const QString &sql)
{
    const int expected = sqlite3_bind_parameter_count(handle);
    if (expected != int(given))
        throw Error(SQLITE_RANGE, SQLITE_RANGE, QStringLiteral("%1 arguments given for %2 placeholders").arg(given).arg(expected), sql);
}

} // namespace

// Gives whether any row changed. Without `announce` the written tables are not recorded in
// _writes, though row changes are still tracked.
bool Connection::run(const QString &sql, const Args &args, const std::function<void(const Row &)> *onRow, bool announce)
{
    ensureOpen();
    Detail::StatementLease statement = _statements.prepare(_db, sql, _collecting);
    sqlite3_stmt *handle = statement->handle;
    checkPlaceholders(handle, args.size(), sql);
    for (size_t i = 0; i < args.size(); ++i)
        bindValue(handle, int(i) + 1, args[i]);
    return step(*statement.operator->(), sql, onRow, announce);
}

bool Connection::step(Detail::Statement &statement, const QString &sql, const std::function<void(const Row &)> *onRow, bool announce)
{
    sqlite3_stmt *handle = statement.handle;
    // The total also counts rows changed by triggers, and stays put for a statement that changes
    // nothing.
    const auto changesBefore = sqlite3_total_changes64(_db);
    const qint64 hookedBefore = _rowChanges.noted();
    // A statement re-prepared by SQLite after a schema change goes through the authorizer again.
    struct Collecting {
        QSet<QString> *&slot;
        QSet<QString> *saved;
        // Runs on a throw too, from SQLite or from the callback, so the slot never keeps pointing
        // at this statement's set.
        ~Collecting() { slot = saved; }
    } collecting{_collecting, std::exchange(_collecting, &statement.writes)};

    int rc;
    bool named = false;
    while ((rc = sqlite3_step(handle)) == SQLITE_ROW) {
        // Unwanted rows are skipped, but the statement still runs to its end.
        if (!onRow)
            continue;
        // After the first step: SQLite re-prepares a statement there (after a schema change),
        // which may change its columns and frees the names taken before.
        if (!named) {
            const int count = sqlite3_column_count(handle);
            statement.columns.resize(size_t(count));
            for (int i = 0; i < count; ++i)
                statement.columns[size_t(i)] = QByteArrayView(sqlite3_column_name(handle, i));
            named = true;
        }
        // The callback may run statements of its own: the caller's slot is put back meanwhile, so
        // that their tables are not added to this statement's.
        _collecting = collecting.saved;
        (*onRow)(Row(handle, statement.columns));
        _collecting = &statement.writes;
    }
    if (rc != SQLITE_DONE)
        throwSqliteError(_db, rc, sql);
    // Clearing a table of 500 rows gives 500 changes and no hook call, so its tables are marked
    // untracked. Trigger rows reach the hook but not sqlite3_changes64, and lead to the same
    // careful answer.
    const bool changed = sqlite3_total_changes64(_db) != changesBefore;
    // DELETE of a whole table and WITHOUT ROWID tables change rows that the hook does not report.
    if (changed && sqlite3_changes64(_db) != _rowChanges.noted() - hookedBefore)
        _rowChanges.markUntracked(statement.writes);
    // Reached only on success: a failed statement, or an update that matched no row, announces
    // nothing.
    if (announce && changed)
        _writes.record(statement.writes, statement.recorded);
    return changed;
}

qint64 Connection::execute(const QString &sql, const Args &args)
{
    // sqlite3_changes64 keeps the count of the last write: without the test, a statement that
    // changes nothing could give the number of an earlier one.
    return run(sql, args, nullptr, true) ? sqlite3_changes64(_db) : 0;
}

void Connection::customStatement(const QString &sql, const Args &args)
{
    // Tables written this way are announced only if the caller names them to markWritten.
    run(sql, args, nullptr, false);
}

void Connection::executeScript(const QString &sql)
{
    ensureOpen();
    // Marked before the script runs, because one that fails halfway may already have changed rows.
    _rowChanges.markAllUntracked(); // a script may change rows or columns in ways no hook reports
    exec(sql.toUtf8().constData());
}

void Connection::forEach(const QString &sql, const Args &args, const std::function<void(const Row &)> &onRow)
{
    // Announces as well, since a statement that gives rows can also write, as INSERT with
    // RETURNING does.
    run(sql, args, &onRow, true);
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(_db);
}

void Connection::markWritten(const QStringList &tables)
{
    QSet<QString> keys;
    for (const auto &table : tables)
        keys.insert(table.toLower());
    _writes.record(keys);
}

QSet<QString> Connection::takeCommittedTables()
{
    return _writes.takeCommitted();
}

// Takes the prepared statement of the write's shape when the columns match the table's order, else
// builds a text for this call. The check needs no database, so wrong values fail before the file
// is opened.
qint64 Connection::write(const Table &table, const ColumnMap &columns, Detail::WriteKind kind, Write check,
                         const QString &where, const Args &whereArgs)
{
    const std::optional<Detail::ColumnSet> set = Detail::matchColumns(table, columns, check);
    if (!set) {
        table.verify(columns, check); // names every failing field; nothing has run
        // Columns out of the table's order, or repeated: a text of their own, in the order given.
        Args args;
        for (const auto &entry : columns.entries())
            args.push_back(entry.value);
        args.insert(args.end(), whereArgs.begin(), whereArgs.end());
        return execute(Detail::writeSql(table, Detail::columnNames(columns), kind, where), args);
    }
    // An UPDATE with nothing to set is not valid SQL. An insert with no column goes on, as DEFAULT
    // VALUES.
    if (kind == Detail::WriteKind::Update && *set == 0)
        return 0;
    ensureOpen();
    QString sql;
    Detail::StatementLease statement = _statements.prepare(_db, Detail::WriteShape{table, *set, kind, where}, sql, _collecting);
    sqlite3_stmt *handle = statement->handle;
    const auto &entries = columns.entries();
    checkPlaceholders(handle, entries.size() + whereArgs.size(), sql);
    int index = 0;
    // A match means the entries follow the table's order, which is also the order of the set's
    // bits, so each value meets its own column. The filter's values come after them.
    for (const auto &entry : entries)
        bindValue(handle, ++index, entry.value);
    for (const auto &value : whereArgs)
        bindValue(handle, ++index, value);
    return step(*statement.operator->(), sql, nullptr, true) ? sqlite3_changes64(_db) : 0;
}

qint64 Connection::insert(const Table &table, const ColumnMap &columns, InsertMode mode)
{
    const auto kind = mode == InsertMode::Plain ? Detail::WriteKind::Insert : Detail::WriteKind::InsertOrIgnore;
    // An ignored insert leaves SQLite's last rowid at that of an earlier row, so it is read only
    // when a row went in; otherwise the answer is 0.
    return write(table, columns, kind, Write::Insert, {}, {}) > 0 ? lastInsertRowId() : 0;
}

void Connection::upsert(const Table &table, const ColumnMap &columns)
{
    // Checked as an insert, because the row may not exist yet.
    write(table, columns, Detail::WriteKind::Upsert, Write::Insert, {}, {});
}

qint64 Connection::update(const Table &table, const ColumnMap &columns, const QString &where, const Args &whereArgs)
{
    return write(table, columns, Detail::WriteKind::Update, Write::Update, where, whereArgs);
}

qint64 Connection::remove(const Table &table, const QString &where, const Args &whereArgs)
{
    return execute(Detail::removeSql(table, where), whereArgs);
}

// The outermost call begins the transaction, where `immediate` takes the write lock at once;
// nested calls set savepoints and ignore it. From depth 1 the savepoint is kovalu_1 and the depth
// becomes 2. The depth rises last, so a failed start leaves it as it was.
void Connection::beginTransaction(bool immediate)
{
    ensureOpen();
    if (_depth == 0) {
        exec(immediate ? "BEGIN IMMEDIATE" : "BEGIN");
        _writes.begin();
    } else {
        exec(QStringLiteral("SAVEPOINT kovalu_%1").arg(_depth).toUtf8().constData());
        _writes.savepoint();
    }
    ++_depth;
}

void Connection::commitTransaction()
{
    if (_depth > 1) {
        // The name uses the depth before the matching begin: at depth 2 this releases kovalu_1.
        exec(QStringLiteral("RELEASE kovalu_%1").arg(_depth - 1).toUtf8().constData());
        _writes.release();
        --_depth;
        return;
    }
    try {
        exec("COMMIT");
    } catch (...) {
        // A failed COMMIT, on a busy file for instance, can leave the transaction open; it is
        // ended here. A caller that rolls back again on the error finds depth 0, and nothing
        // happens.
        rollbackTransaction();
        throw;
    }
    _depth = 0;
    _writes.commit();
}

// Ends the innermost level and ignores SQLite's errors, as it runs while another error is being
// handled.
void Connection::rollbackTransaction() noexcept
{
    if (_depth == 0)
        return;
    --_depth;
    if (_depth > 0) {
        const QByteArray name = QStringLiteral("kovalu_%1").arg(_depth).toUtf8();
        // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE then removes
        // it.
        sqlite3_exec(_db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
        _writes.rollbackSavepoint();
        return;
    }
    // SQLite may already have rolled back by itself (disk full, I/O error).
    if (!sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _writes.rollback();
}

int Connection::userVersion()
{
    int version = 0;
    forEach(QStringLiteral("PRAGMA user_version"), {}, [&](const Row &row) { version = int(row.integer("user_version")); });
    return version;
}

void Connection::setUserVersion(int version)
{
    // PRAGMA takes no bound value; the number is ours, not data.
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8().constData());
}

bool Connection::hasColumn(const QString &table, const QString &column)
{
    bool found = false;
    forEach(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, [&](const Row &row) {
        found = found || row.text("name") == column;
    });
    return found;
}

// Can be repeated: once the column exists, nothing runs. A column absent from the table's
// definition throws before the file is touched.
void Connection::addColumnIfMissing(const Table &table, const QString &column)
{
    const Column *definition = table.column(column);
    if (!definition)
        throw InvalidDataError(QStringLiteral("No column %1 in %2").arg(column, table.name));
    if (!hasColumn(table.name, column))
        executeScript(QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") + definition->definition()
                      + QLatin1Char(';'));
}

} // namespace Kovalu::Sql
