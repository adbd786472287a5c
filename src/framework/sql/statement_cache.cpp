#include "framework/sql/statement_cache.h"

#include "framework/sql/sql_error.h"

#include <sqlite3.h>

namespace Kovalu::Sql::Detail {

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

StatementLease::StatementLease(StatementLease &&other) noexcept
    : _statement(std::exchange(other._statement, nullptr))
    , _owned(std::move(other._owned))
{
}

StatementLease::~StatementLease()
{
    if (!_statement)
        return;
    sqlite3_reset(_statement->handle);
    sqlite3_clear_bindings(_statement->handle);
    _statement->inUse = false;
}

StatementLease StatementCache::prepare(::sqlite3 *db, const QString &sql, QSet<QString> *&collecting)
{
    auto found = _statements.find(sql);
    if (found != _statements.end() && !found->second->inUse)
        return StatementLease(found->second.get(), nullptr);

    auto statement = std::make_unique<Statement>();
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    collecting = &statement->writes;
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement->handle, &tail);
    collecting = nullptr;
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, sql);
    if (!statement->handle)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("Empty statement"), sql);
    if (tail && *tail && QByteArray(tail).trimmed().size() > 0)
        throw Error(SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("One statement expected; use executeScript"), sql);

    if (found != _statements.end()) // the cached one is busy: this one is used once
        return StatementLease(statement.get(), std::move(statement));
    if (_statements.size() >= kLimit)
        std::erase_if(_statements, [](const auto &entry) { return !entry.second->inUse; });
    auto *raw = statement.get();
    _statements.emplace(sql, std::move(statement));
    return StatementLease(raw, nullptr);
}

} // namespace Kovalu::Sql::Detail
