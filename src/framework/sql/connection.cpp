#include "framework/sql/connection.h"

#include "framework/sql/sql_error.h"

#include <sqlite3.h>

#include <cstring>

namespace Kovalu::Sql {

namespace {

constexpr size_t kCacheLimit = 256;
// Row changes kept per table; past that the table counts as changed as a whole.
constexpr size_t kRowChangesLimit = 200'000;

QString tableKey(const char *name)
{
    return QString::fromUtf8(name).toLower();
}

std::exception_ptr closedFailure()
{
    return std::make_exception_ptr(Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("The database is closed")));
}

} // namespace

struct Connection::Statement {
    ::sqlite3_stmt *handle = nullptr;
    QSet<QString> writes;
    quint64 recordedAt = 0; // the write epoch in which `writes` were last recorded
    qsizetype recordedSize = 0;
    Detail::ColumnNames columns; // of the current run, taken at its first row
    bool inUse = false;

    ~Statement() { sqlite3_finalize(handle); }
};

// A statement borrowed for one run: the cached one, or a fresh one when the cached one is busy
// (a mapper that runs the same query again while its rows are read).
class Connection::Lease {
public:
    Lease(Statement *statement, std::unique_ptr<Statement> owned)
        : _statement(statement)
        , _owned(std::move(owned))
    {
        _statement->inUse = true;
    }
    Lease(Lease &&other) noexcept
        : _statement(std::exchange(other._statement, nullptr))
        , _owned(std::move(other._owned))
    {
    }
    ~Lease()
    {
        if (!_statement)
            return;
        sqlite3_reset(_statement->handle);
        sqlite3_clear_bindings(_statement->handle);
        _statement->inUse = false;
    }
    Statement *operator->() const { return _statement; }

private:
    Statement *_statement;
    std::unique_ptr<Statement> _owned;
};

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

void Connection::ensureOpen()
{
    if (_closed)
        std::rethrow_exception(closedFailure());
    if (_failure)
        std::rethrow_exception(_failure);
    if (_db)
        return;
    const bool writer = _access == Access::ReadWrite;
    try {
        if (!writer && _file)
            _file->waitOpen();
        open();
    } catch (...) {
        _failure = std::current_exception();
        _cache.clear();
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
    const int flags = _access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(_path.toUtf8().constData(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(_db, rc, _path);
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, int(_options.busyTimeout.count()));
    if (_access == Access::ReadOnly)
        return; // the writer has created the file and brought it up to date
    sqlite3_set_authorizer(_db, &Connection::authorize, this);
    sqlite3_update_hook(_db, &Connection::noteRowChange, this);

    // Read before the journal mode is set, which rewrites the header of the file.
    int stored = 0;
    try {
        stored = userVersion(); // reading a file that is not a database fails here
        if (stored > _schema.version || stored < 0)
            throw NewerFileError(stored, _schema.version);
    } catch (const NewerFileError &refusal) {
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

    if (stored != _schema.version) {
        // All or nothing: a step that fails leaves the file at its old version with its data.
        transaction([&](Connection &) {
            if (stored == 0) {
                if (_schema.create)
                    _schema.create(*this);
            } else {
                auto steps = _schema.steps;
                std::sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.version < b.version; });
                for (const auto &step : steps)
                    if (stored < step.version)
                        step.run(*this);
            }
            setUserVersion(_schema.version);
        });
    }
    _committed.clear(); // creation and upgrades are nobody's news
}

void Connection::translateRefusal(const Error &refusal)
{
    if (_schema.refused)
        _schema.refused(refusal);
}

void Connection::close()
{
    _cache.clear();
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    _closed = true;
    if (_access == Access::ReadWrite && _file)
        _file->closed(closedFailure());
}

void Connection::exec(const char *sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        throwSqliteError(_db, rc, QString::fromUtf8(sql));
}

int Connection::authorize(void *self, int action, const char *a, const char *, const char *, const char *)
{
    auto *connection = static_cast<Connection *>(self);
    if (!connection->_collecting || !a)
        return SQLITE_OK;
    if (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) {
        if (std::strncmp(a, "sqlite_", 7) != 0)
            connection->_collecting->insert(tableKey(a));
    }
    return SQLITE_OK;
}

void Connection::noteRowChange(void *self, int, const char *, const char *table, qint64 rowid)
{
    auto *connection = static_cast<Connection *>(self);
    ++connection->_hookedRows;
    // A sale alternates between a few tables: find them without making their key each time.
    RowChanges *found = nullptr;
    for (const auto &hooked : connection->_hookedTables) {
        if (hooked.name == table) {
            found = hooked.changes;
            break;
        }
    }
    if (!found) {
        found = &connection->_rowChanges[tableKey(table)]; // its elements never move
        connection->_hookedTables.push_back({QByteArray(table), found});
    }
    RowChanges &changes = *found;
    changes.log.emplace_back(++connection->_sequence, rowid);
    if (changes.log.size() > kRowChangesLimit) {
        changes.log.clear();
        changes.untrackedAt = connection->_sequence;
    }
}

void Connection::markUntracked(const QSet<QString> &tables)
{
    ++_sequence;
    for (const auto &table : tables) {
        RowChanges &changes = _rowChanges[table];
        changes.log.clear();
        changes.untrackedAt = _sequence;
    }
}

void Connection::markAllUntracked()
{
    _allUntrackedAt = ++_sequence;
    for (auto &[table, changes] : _rowChanges)
        changes.log.clear();
}

std::optional<QSet<qint64>> Connection::changedRowsSince(const QString &table, quint64 since)
{
    ensureOpen();
    qint64 dataVersion = 0;
    forEach(QStringLiteral("PRAGMA data_version"), {}, [&](const Row &row) { dataVersion = row.integer("data_version"); });
    if (dataVersion != _dataVersion) { // another connection has committed to the file
        _dataVersion = dataVersion;
        markAllUntracked();
    }
    if (since == 0 || since < _allUntrackedAt)
        return std::nullopt;
    const auto found = _rowChanges.find(table.toLower());
    if (found == _rowChanges.end())
        return QSet<qint64>();
    if (since < found->second.untrackedAt)
        return std::nullopt;
    QSet<qint64> rows;
    const auto &log = found->second.log;
    for (auto change = log.rbegin(); change != log.rend() && change->first > since; ++change)
        rows.insert(change->second);
    return rows;
}

Connection::Lease Connection::prepare(const QString &sql)
{
    auto found = _cache.find(sql);
    if (found != _cache.end() && !found->second->inUse)
        return Lease(found->second.get(), nullptr);

    auto statement = std::make_unique<Statement>();
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    _collecting = &statement->writes;
    const int rc = sqlite3_prepare_v3(_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement->handle, &tail);
    _collecting = nullptr;
    if (rc != SQLITE_OK)
        throwSqliteError(_db, rc, sql);
    if (!statement->handle)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("Empty statement"), sql);
    if (tail && *tail && QByteArray(tail).trimmed().size() > 0)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("One statement expected; use executeScript"), sql);

    if (found != _cache.end()) // the cached one is busy: this one is used once
        return Lease(statement.get(), std::move(statement));
    if (_cache.size() >= kCacheLimit)
        std::erase_if(_cache, [](const auto &entry) { return !entry.second->inUse; });
    auto *raw = statement.get();
    _cache.emplace(sql, std::move(statement));
    return Lease(raw, nullptr);
}

namespace {

void bindValue(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    struct Binder {
        sqlite3_stmt *statement;
        int index;
        int operator()(std::monostate) const { return sqlite3_bind_null(statement, index); }
        int operator()(qint64 v) const { return sqlite3_bind_int64(statement, index, v); }
        int operator()(double v) const { return sqlite3_bind_double(statement, index, v); }
        int operator()(const QString &v) const
        {
            const QByteArray utf8 = v.toUtf8();
            return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()),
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

} // namespace

bool Connection::run(const QString &sql, const Args &args, const std::function<void(const Row &)> *onRow, bool announce)
{
    ensureOpen();
    Lease statement = prepare(sql);
    sqlite3_stmt *handle = statement->handle;
    const int expected = sqlite3_bind_parameter_count(handle);
    if (expected != int(args.size()))
        throw Error(SQLITE_RANGE, SQLITE_RANGE,
                    QStringLiteral("%1 arguments given for %2 placeholders").arg(args.size()).arg(expected), sql);
    for (int i = 0; i < expected; ++i)
        bindValue(handle, i + 1, args[size_t(i)]);

    const auto changesBefore = sqlite3_total_changes64(_db);
    const qint64 hookedBefore = _hookedRows;
    // A statement re-prepared by SQLite after a schema change goes through the authorizer again.
    struct Collecting {
        QSet<QString> *&slot;
        QSet<QString> *saved;
        ~Collecting() { slot = saved; }
    } collecting{_collecting, std::exchange(_collecting, &statement->writes)};

    int rc;
    bool named = false;
    while ((rc = sqlite3_step(handle)) == SQLITE_ROW) {
        if (!onRow)
            continue;
        // After the first step: SQLite re-prepares a statement there (after a schema change),
        // which may change its columns and frees the names taken before.
        if (!named) {
            const int count = sqlite3_column_count(handle);
            statement->columns.resize(size_t(count));
            for (int i = 0; i < count; ++i)
                statement->columns[size_t(i)] = QByteArrayView(sqlite3_column_name(handle, i));
            named = true;
        }
        _collecting = collecting.saved;
        (*onRow)(Row(handle, statement->columns));
        _collecting = &statement->writes;
    }
    if (rc != SQLITE_DONE)
        throwSqliteError(_db, rc, sql);
    const bool changed = sqlite3_total_changes64(_db) != changesBefore;
    // DELETE of a whole table and WITHOUT ROWID tables change rows that the hook does not report.
    if (changed && sqlite3_changes64(_db) != _hookedRows - hookedBefore)
        markUntracked(statement->writes);
    // Once per statement and state of the write log: a sale runs the same statements ten times.
    if (announce && changed && (statement->recordedAt != _writeEpoch || statement->recordedSize != statement->writes.size())) {
        recordWrites(statement->writes);
        statement->recordedAt = _writeEpoch;
        statement->recordedSize = statement->writes.size();
    }
    return changed;
}

qint64 Connection::execute(const QString &sql, const Args &args)
{
    return run(sql, args, nullptr, true) ? sqlite3_changes64(_db) : 0;
}

void Connection::customStatement(const QString &sql, const Args &args)
{
    run(sql, args, nullptr, false);
}

void Connection::executeScript(const QString &sql)
{
    ensureOpen();
    markAllUntracked(); // a script may change rows or columns in ways no hook reports
    exec(sql.toUtf8().constData());
}

void Connection::forEach(const QString &sql, const Args &args, const std::function<void(const Row &)> &onRow)
{
    run(sql, args, &onRow, true);
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(_db);
}

void Connection::recordWrites(const QSet<QString> &tables)
{
    if (_depth > 0)
        _transactionWrites.unite(tables);
    else
        _committed.unite(tables);
}

void Connection::markWritten(const QStringList &tables)
{
    QSet<QString> keys;
    for (const auto &table : tables)
        keys.insert(table.toLower());
    recordWrites(keys);
}

QSet<QString> Connection::takeCommittedTables()
{
    ++_writeEpoch;
    return std::exchange(_committed, {});
}

qint64 Connection::insert(const Table &table, const ColumnMap &columns, InsertMode mode)
{
    table.verify(columns, Write::Insert);
    QString sql = (mode == InsertMode::Plain ? QStringLiteral("INSERT INTO ") : QStringLiteral("INSERT OR IGNORE INTO "))
                  + table.name;
    Args args;
    if (columns.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names;
        QStringList marks;
        for (const auto &entry : columns.entries()) {
            names << quoteIdentifier(entry.column);
            marks << QStringLiteral("?");
            args.push_back(entry.value);
        }
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
               + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return execute(sql, args) > 0 ? lastInsertRowId() : 0;
}

void Connection::upsert(const Table &table, const ColumnMap &columns)
{
    table.verify(columns, Write::Insert);
    QStringList names;
    QStringList marks;
    QStringList assignments;
    Args args;
    for (const auto &entry : columns.entries()) {
        names << quoteIdentifier(entry.column);
        marks << QStringLiteral("?");
        assignments << quoteIdentifier(entry.column) + QStringLiteral(" = excluded.") + quoteIdentifier(entry.column);
        args.push_back(entry.value);
    }
    QStringList keys;
    for (const auto &key : table.primaryKey)
        keys << quoteIdentifier(key);
    const QString sql = QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(") ON CONFLICT (")
                        + keys.join(QStringLiteral(", ")) + QStringLiteral(") DO UPDATE SET ")
                        + assignments.join(QStringLiteral(", "));
    execute(sql, args);
}

qint64 Connection::update(const Table &table, const ColumnMap &columns, const QString &where, const Args &whereArgs)
{
    table.verify(columns, Write::Update);
    if (columns.isEmpty())
        return 0;
    QStringList assignments;
    Args args;
    for (const auto &entry : columns.entries()) {
        assignments << quoteIdentifier(entry.column) + QStringLiteral(" = ?");
        args.push_back(entry.value);
    }
    args.insert(args.end(), whereArgs.begin(), whereArgs.end());
    QString sql = QStringLiteral("UPDATE ") + table.name + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return execute(sql, args);
}

qint64 Connection::remove(const Table &table, const QString &where, const Args &whereArgs)
{
    QString sql = QStringLiteral("DELETE FROM ") + table.name;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return execute(sql, whereArgs);
}

void Connection::beginTransaction(bool immediate)
{
    ensureOpen();
    ++_writeEpoch;
    if (_depth == 0) {
        exec(immediate ? "BEGIN IMMEDIATE" : "BEGIN");
        _transactionWrites.clear();
    } else {
        exec(QStringLiteral("SAVEPOINT kovalu_%1").arg(_depth).toUtf8().constData());
        _savepointWrites.push_back(_transactionWrites);
    }
    ++_depth;
}

void Connection::commitTransaction()
{
    if (_depth > 1) {
        exec(QStringLiteral("RELEASE kovalu_%1").arg(_depth - 1).toUtf8().constData());
        _savepointWrites.pop_back();
        --_depth;
        return;
    }
    try {
        exec("COMMIT");
    } catch (...) {
        rollbackTransaction();
        throw;
    }
    _depth = 0;
    ++_writeEpoch;
    _committed.unite(std::exchange(_transactionWrites, {}));
}

void Connection::rollbackTransaction() noexcept
{
    if (_depth == 0)
        return;
    ++_writeEpoch;
    --_depth;
    if (_depth > 0) {
        const QByteArray name = QStringLiteral("kovalu_%1").arg(_depth).toUtf8();
        sqlite3_exec(_db, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(_db, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
        _transactionWrites = _savepointWrites.back();
        _savepointWrites.pop_back();
        return;
    }
    // SQLite may already have rolled back by itself (disk full, I/O error).
    if (!sqlite3_get_autocommit(_db))
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    _transactionWrites.clear();
}

void Connection::runBatch(const Batch &batch)
{
    transaction([&](Connection &c) { batch.runOn(c); });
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

void Connection::addColumnIfMissing(const Table &table, const QString &column)
{
    const Column *definition = table.column(column);
    if (!definition)
        throw InvalidDataError(QStringLiteral("No column %1 in %2").arg(column, table.name));
    if (!hasColumn(table.name, column))
        executeScript(QStringLiteral("ALTER TABLE ") + table.name + QStringLiteral(" ADD COLUMN ") + definition->definition()
                      + QLatin1Char(';'));
}

Batch &Batch::execute(QString sql, Args args)
{
    _steps.push_back([sql = std::move(sql), args = std::move(args)](Connection &c) { c.execute(sql, args); });
    return *this;
}

Batch &Batch::insert(const Table &table, ColumnMap columns, InsertMode mode)
{
    _steps.push_back([&table, columns = std::move(columns), mode](Connection &c) { c.insert(table, columns, mode); });
    return *this;
}

Batch &Batch::upsert(const Table &table, ColumnMap columns)
{
    _steps.push_back([&table, columns = std::move(columns)](Connection &c) { c.upsert(table, columns); });
    return *this;
}

Batch &Batch::update(const Table &table, ColumnMap columns, QString where, Args whereArgs)
{
    _steps.push_back([&table, columns = std::move(columns), where = std::move(where),
                      whereArgs = std::move(whereArgs)](Connection &c) { c.update(table, columns, where, whereArgs); });
    return *this;
}

Batch &Batch::remove(const Table &table, QString where, Args whereArgs)
{
    _steps.push_back([&table, where = std::move(where), whereArgs = std::move(whereArgs)](Connection &c) {
        c.remove(table, where, whereArgs);
    });
    return *this;
}

void Batch::runOn(Connection &connection) const
{
    for (const auto &step : _steps)
        step(connection);
}

} // namespace Kovalu::Sql
