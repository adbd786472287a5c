/*
 * Lends prepared SQLite statements, found by SQL text or by the shape of a write, and prepares
 * them on a miss. Both prepare() calls return a StatementLease that marks the statement as in use;
 * its destructor resets the statement, and only then can the cache lend it again or evict it.
 * Leases point straight at cached statements, so eviction skips those in use, and clear() may run
 * only when none is lent.
 */
#include "framework/sql/statement_cache.h"

#include "framework/sql/sql_error.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace Kovalu::Sql::Detail {

namespace {

// Literal names share their data: equal at once, without comparing the characters.
bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

std::unique_ptr<Statement> prepareStatement(::sqlite3 *db, const QString &sql, QSet<QString> *&collecting)
{
    auto statement = std::make_unique<Statement>();
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    // The set lives in the heap-allocated Statement, so its address holds while SQLite fills it.
    // The pointer is cleared before the error check, or a throw would leave it aimed at a freed
    // set.
    collecting = &statement->writes;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement->handle, &tail);
    collecting = nullptr;
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, sql);
    // SQLite reports success with a null handle when the text holds only blanks or comments.
    if (!statement->handle)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("Empty statement"), sql);
    // Blanks after the first statement pass, anything else is refused: "SELECT 1; " is accepted,
    // "SELECT 1; SELECT 2" throws, and so does a comment after the semicolon.
    if (tail && *tail && QByteArray(tail).trimmed().size() > 0)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("One statement expected; use executeScript"), sql);
    return statement;
}

} // namespace

Statement::~Statement()
{
    sqlite3_finalize(handle);
}

StatementLease::StatementLease(Statement *statement, std::unique_ptr<Statement> owned)
    : _statement(statement)
    , _owned(std::move(owned))
{
    _statement->inUse = true;
}

// The source is left with a null pointer, so its destructor returns early and the statement is
// given back once.
StatementLease::StatementLease(StatementLease &&other) noexcept
    : _statement(std::exchange(other._statement, nullptr))
    , _owned(std::move(other._owned))
{
}

StatementLease::~StatementLease()
{
    if (!_statement)
        return;
    // A reset ends the run but keeps the bound values, hence the separate clearing: otherwise a
    // parameter left unbound next time would reuse an old value.
    sqlite3_reset(_statement->handle);
    sqlite3_clear_bindings(_statement->handle);
    _statement->inUse = false;
}

StatementLease StatementCache::prepare(::sqlite3 *db, const QString &sql, QSet<QString> *&collecting)
{
    auto found = _statements.find(sql);
    if (found != _statements.end() && !found->second->inUse)
        return StatementLease(found->second.get(), nullptr);

    auto statement = prepareStatement(db, sql, collecting);
    if (found != _statements.end()) // the cached one is busy: this one is used once
        return StatementLease(statement.get(), std::move(statement));
    // Only lent statements survive: with 256 entries, 3 of them lent, 3 remain and the new one
    // makes 4. If all are lent, the map grows past kLimit.
    if (_statements.size() >= kLimit)
        std::erase_if(_statements, [](const auto &entry) { return !entry.second->inUse; });
    auto *raw = statement.get();
    _statements.emplace(sql, std::move(statement));
    return StatementLease(raw, nullptr);
}

bool StatementCache::Shaped::builds(const WriteShape &shape) const
{
    if (!sameText(table, shape.table.name))
        return false;
    if (shape.kind == WriteKind::Upsert && primaryKey != shape.table.primaryKey)
        return false;
    qsizetype k = 0;
    const auto &columns = shape.table.columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Bit i stands for columns[i], while k counts the names matched: bits 101 compare names[0]
        // with column 0 and names[1] with column 2. The shift binds tighter than the &.
        if (!(shape.columns & ColumnSet(1) << i))
            continue;
        if (k == names.size() || !sameText(names[k], columns[i].name))
            return false;
        ++k;
    }
    return k == names.size();
}

StatementLease StatementCache::prepare(::sqlite3 *db, const WriteShape &shape, QString &sql, QSet<QString> *&collecting)
{
    const QString &where = shape.kind == WriteKind::Update ? shape.where : QString();
    auto &candidates = _shapes[ShapeKey{&shape.table, shape.columns, shape.kind}];
    auto found = std::find_if(candidates.begin(), candidates.end(), [&](const Shaped &s) { return sameText(s.where, where); });
    if (found != candidates.end() && found->builds(shape)) {
        sql = found->sql;
        if (!found->statement->inUse)
            return StatementLease(found->statement.get(), nullptr);
        auto statement = prepareStatement(db, sql, collecting); // busy: this one is used once
        return StatementLease(statement.get(), std::move(statement));
    }

    Shaped made{shape.table.name, columnNames(shape.table, shape.columns), shape.table.primaryKey, where, {}, {}};
    made.sql = writeSql(shape.table, made.names, shape.kind, where);
    sql = made.sql;
    made.statement = prepareStatement(db, made.sql, collecting);
    if (found != candidates.end()) {
        // Another table at the same address (a definition on the stack, an older version of the
        // table in a migration): its text is not this one's.
        if (found->statement->inUse)
            return StatementLease(made.statement.get(), std::move(made.statement));
        *found = std::move(made);
        return StatementLease(found->statement.get(), nullptr);
    }
    if (_shapeCount >= kLimit) {
        // Idle statements go; `candidates` stays where it is, as do the lent ones.
        _shapeCount = 0;
        for (auto entry = _shapes.begin(); entry != _shapes.end();) {
            std::erase_if(entry->second, [](const Shaped &s) { return !s.statement->inUse; });
            // Erasing this key's own entry, even when emptied, would leave the `candidates`
            // reference dangling for the push_back below.
            if (entry->second.empty() && &entry->second != &candidates) {
                entry = _shapes.erase(entry);
                continue;
            }
            _shapeCount += entry->second.size();
            ++entry;
        }
    }
    candidates.push_back(std::move(made));
    ++_shapeCount;
    return StatementLease(candidates.back().statement.get(), nullptr);
}

void StatementCache::clear()
{
    _statements.clear();
    _shapes.clear();
    _shapeCount = 0;
}

size_t StatementCache::ShapeHash::operator()(const ShapeKey &key) const noexcept
{
    const size_t seed = std::hash<const void *>()(key.table);
    return seed ^ (std::hash<ColumnSet>()(key.columns) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2) + size_t(key.kind));
}

} // namespace Kovalu::Sql::Detail
