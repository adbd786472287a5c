#pragma once

// The prepared statements of one connection, by their SQL text, each with the tables it writes
// (told by SQLite's authorizer while it is prepared) and its result column names. A statement is
// lent for one run; while lent, the same text is prepared afresh for a second run (a mapper that
// runs the query again while its rows are read). Internal to Connection.
#include "framework/sql/row.h"
#include "framework/sql/write_log.h"

#include <QSet>
#include <QString>

#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Kovalu::Sql::Detail {

struct Statement {
    ::sqlite3_stmt *handle = nullptr;
    QSet<QString> writes; // lower-case table names
    WriteLog::Stamp recorded;
    ColumnNames columns; // of the current run, taken at its first row
    bool inUse = false;

    Statement() = default;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement();
};

// A statement borrowed for one run; reset and given back at its end.
class StatementLease {
public:
    StatementLease(Statement *statement, std::unique_ptr<Statement> owned);
    StatementLease(StatementLease &&other) noexcept;
    StatementLease(const StatementLease &) = delete;
    StatementLease &operator=(const StatementLease &) = delete;
    ~StatementLease();
    Statement *operator->() const { return _statement; }

private:
    Statement *_statement;
    std::unique_ptr<Statement> _owned;
};

class StatementCache {
public:
    static constexpr size_t kLimit = 256;

    // Prepares `sql` unless cached; the authorizer puts the tables it writes into `*collecting`,
    // which points at the new statement's set while SQLite prepares it.
    StatementLease prepare(::sqlite3 *db, const QString &sql, QSet<QString> *&collecting);
    void clear() { _statements.clear(); }

private:
    std::unordered_map<QString, std::unique_ptr<Statement>> _statements;
};

} // namespace Kovalu::Sql::Detail
