/*
 * Reads a statement's current row by column name and converts the values to Qt types. The typed
 * reads turn the name into a position through index(), then call a positional read that refuses
 * NULL before fetching; isNull() and value() accept NULL. index() remembers where it matched, so
 * even const reads change the row's state. The row owns neither the statement nor the name list,
 * and both must outlive it.
 */
#include "framework/sql/row.h"

#include "framework/sql/instant.h"
#include "framework/sql/sql_error.h"

#include <sqlite3.h>

namespace Kovalu::Sql {

namespace {

// Column names are short: a loop the compiler keeps inline beats a call to memcmp.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

Row::Row(sqlite3_stmt *statement, const Detail::ColumnNames &names)
    : _statement(statement)
    , _names(names)
{
}

int Row::columnCount() const
{
    return int(_names.size());
}

// The search starts at _next and wraps round, trying each column once before it throws. With three
// columns and _next at 2, a read of column 0 tries position 2, then 3 - 3 = 0, and leaves _next at
// 1.
int Row::index(QByteArrayView column) const
{
    const int count = int(_names.size());
    for (int step = 0; step < count; ++step) {
        int i = _next + step;
        if (i >= count)
            i -= count;
        if (sameName(_names[size_t(i)], column)) {
            _next = i + 1 == count ? 0 : i + 1;
            return i;
        }
    }
    throw InvalidDataError(QStringLiteral("No column \"%1\" in the result").arg(QString::fromUtf8(column)));
}

bool Row::isNullAt(int i) const
{
    return sqlite3_column_type(_statement, i) == SQLITE_NULL;
}

// For a NULL, SQLite's typed reads return 0, 0.0 or a null pointer, which could pass for real
// data, so this check comes before the fetch.
void Row::checkNotNull(int i, QByteArrayView column) const
{
    if (isNullAt(i))
        throw InvalidDataError(QStringLiteral("Column \"%1\" is NULL").arg(QString::fromUtf8(column)));
}

qint64 Row::integerAt(int i, QByteArrayView column) const
{
    checkNotNull(i, column);
    return sqlite3_column_int64(_statement, i);
}

double Row::realAt(int i, QByteArrayView column) const
{
    checkNotNull(i, column);
    return sqlite3_column_double(_statement, i);
}

QString Row::textAt(int i, QByteArrayView column) const
{
    checkNotNull(i, column);
    // Fetched before its size is asked: the fetch may convert the value to UTF-8, and the size
    // must be that of the converted text.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(_statement, i));
    return QString::fromUtf8(data, sqlite3_column_bytes(_statement, i));
}

QByteArray Row::blobAt(int i, QByteArrayView column) const
{
    checkNotNull(i, column);
    const auto *data = static_cast<const char *>(sqlite3_column_blob(_statement, i));
    return QByteArray(data, sqlite3_column_bytes(_statement, i));
}

QDateTime Row::instantAt(int i, QByteArrayView column) const
{
    return decodeInstant(textAt(i, column));
}

bool Row::isNull(QByteArrayView column) const
{
    const int i = index(column);
    _next = i; // the typed read that usually follows looks the same column up again
    return isNullAt(i);
}

qint64 Row::integer(QByteArrayView column) const
{
    return integerAt(index(column), column);
}

double Row::real(QByteArrayView column) const
{
    return realAt(index(column), column);
}

QString Row::text(QByteArrayView column) const
{
    return textAt(index(column), column);
}

bool Row::boolean(QByteArrayView column) const
{
    return integerAt(index(column), column) != 0;
}

QDateTime Row::instant(QByteArrayView column) const
{
    return instantAt(index(column), column);
}

SqlValue Row::value(QByteArrayView column) const
{
    const int i = index(column);
    // The type of the value in this row decides, not the column's declaration; NULL takes the
    // default branch.
    switch (sqlite3_column_type(_statement, i)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(_statement, i);
    case SQLITE_FLOAT:
        return sqlite3_column_double(_statement, i);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(_statement, i)),
                                 sqlite3_column_bytes(_statement, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(_statement, i)),
                          sqlite3_column_bytes(_statement, i));
    default:
        return {};
    }
}

} // namespace Kovalu::Sql
