/*
 * Builds the SQL layer's exceptions and picks the class to throw from a SQLite result code. The
 * remaining codes become a plain Error.
 */
#include "framework/sql/sql_error.h"

#include <sqlite3.h>

namespace Kovalu::Sql {

Error::Error(int code, int extendedCode, QString message, QString sql)
    : _code(code)
    , _extendedCode(extendedCode)
    , _message(std::move(message))
    , _sql(std::move(sql))
{
    // Built once and stored, because what() returns a pointer into this string.
    _what = _message.toStdString();
    if (!_sql.isEmpty())
        _what += " [" + _sql.toStdString() + "]";
}

InvalidDataError::InvalidDataError(QString message)
    : Error(SQLITE_MISMATCH, SQLITE_MISMATCH, std::move(message))
{
}

NewerFileError::NewerFileError(int storedVersion, int knownVersion)
    : Error(SQLITE_CANTOPEN, SQLITE_CANTOPEN,
            QStringLiteral("The file has schema version %1, newer than %2; it was left unchanged").arg(storedVersion).arg(knownVersion))
    , _storedVersion(storedVersion)
{
}

void throwSqliteError(sqlite3 *db, int code, const QString &sql)
{
    // With a connection, the extended code and message are those of its latest failed call, so
    // call this before using the connection again.
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    const auto message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    // The low byte is the primary code: 2067 (a UNIQUE violation) & 0xff gives 19,
    // SQLITE_CONSTRAINT.
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        throw ConstraintError(code & 0xff, extended, message, sql);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw BusyError(code & 0xff, extended, message, sql);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw CorruptError(code & 0xff, extended, message, sql);
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
        throw IoError(code & 0xff, extended, message, sql);
    default:
        throw Error(code & 0xff, extended, message, sql);
    }
}

} // namespace Kovalu::Sql
