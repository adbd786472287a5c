#pragma once

// The failures of the SQL layer: one small family under Sql::Error, chosen from SQLite's primary
// result code so that callers can tell a constraint violation from a busy, corrupt or failing disk.
// The message keeps SQLite's own text and the statement (never its bound values) for the log;
// the application maps these to its user-facing exceptions.
#include <QString>

#include <exception>
#include <string>

struct sqlite3;

namespace Kovalu::Sql {

class Error : public std::exception {
public:
    Error(int code, int extendedCode, QString message, QString sql = {});

    const char *what() const noexcept override { return _what.c_str(); }
    int code() const { return _code; }                 // SQLite primary result code
    int extendedCode() const { return _extendedCode; } // SQLite extended result code
    const QString &message() const { return _message; }
    const QString &sql() const { return _sql; }

private:
    int _code;
    int _extendedCode;
    QString _message;
    QString _sql;
    std::string _what;
};

// UNIQUE, PRIMARY KEY, NOT NULL and CHECK violations.
class ConstraintError : public Error {
    using Error::Error;
};

// The file is locked by another connection beyond the busy time-out.
class BusyError : public Error {
    using Error::Error;
};

// The file is damaged or is not a database.
class CorruptError : public Error {
    using Error::Error;
};

// The disk failed, is full, or the file cannot be opened.
class IoError : public Error {
    using Error::Error;
};

// A file whose stored schema version is above the one this build knows (or negative): refused
// before anything was written, so the newer application still finds it as it left it.
class NewerFileError : public Error {
public:
    NewerFileError(int storedVersion, int knownVersion);
    int storedVersion() const { return _storedVersion; }

private:
    int _storedVersion;
};

// A value refused before any SQL ran: a missing required column, a NULL for a NOT NULL
// column, an instant that cannot be written, a column read that does not fit its type.
class InvalidDataError : public Error {
public:
    explicit InvalidDataError(QString message);
};

// Throws the member of the family that matches `code`, with SQLite's message for `db`.
[[noreturn]] void throwSqliteError(::sqlite3 *db, int code, const QString &sql = {});

} // namespace Kovalu::Sql
