#pragma once

// The prepared statements of one connection, each with the tables it writes (told by SQLite's
// authorizer while it is prepared) and its result column names. Statements are found by their
// SQL text, and a companion write's by its shape (table, set columns, kind, filter), whose text
// is built once, when the shape is first met. A statement is lent for one run; while lent, the
// same text is prepared afresh for a second run (a mapper that runs the query again while its
// rows are read). Internal to Connection.
#include "framework/sql/companion_sql.h"
#include "framework/sql/row.h"
#include "framework/sql/write_log.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <vector>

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

// A companion write, as the cache finds its statement.
struct WriteShape {
    const Table &table;
    ColumnSet columns;
    WriteKind kind;
    const QString &where; // Update only
};

class StatementCache {
public:
    static constexpr size_t kLimit = 256;

    // Prepares `sql` unless cached; the authorizer puts the tables it writes into `*collecting`,
    // which points at the new statement's set while SQLite prepares it.
    StatementLease prepare(::sqlite3 *db, const QString &sql, QSet<QString> *&collecting);
    // The same for a write's shape; `sql` is set to its text, for error messages.
    StatementLease prepare(::sqlite3 *db, const WriteShape &shape, QString &sql, QSet<QString> *&collecting);
    void clear();

private:
    struct Shaped {
        // What the text was built from, checked at each use (the filter by the search among a
        // key's candidates): a table definition of the same address may be another one (a
        // definition on the stack, an older version in a migration).
        QString table;
        QStringList names;
        QStringList primaryKey;
        QString where;
        QString sql;
        std::unique_ptr<Statement> statement;

        bool builds(const WriteShape &shape) const;
    };
    struct ShapeKey {
        const Table *table;
        ColumnSet columns;
        WriteKind kind;
        bool operator==(const ShapeKey &) const = default;
    };
    struct ShapeHash {
        size_t operator()(const ShapeKey &key) const noexcept;
    };

    std::unordered_map<QString, std::unique_ptr<Statement>> _statements;
    std::unordered_map<ShapeKey, std::vector<Shaped>, ShapeHash> _shapes; // several: updates by filter
    size_t _shapeCount = 0;
};

} // namespace Kovalu::Sql::Detail
