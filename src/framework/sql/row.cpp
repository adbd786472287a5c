#include "framework/sql/row.h"

#include "framework/sql/sql_error.h"

#include <sqlite3.h>

#include <cstring>

namespace Kovalu::Sql {

Row::Row(sqlite3_stmt *statement)
    : _statement(statement)
{
}

int Row::columnCount() const
{
    return sqlite3_column_count(_statement);
}

QString Row::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(_statement, index));
}

int Row::index(QByteArrayView column) const
{
    const int count = sqlite3_column_count(_statement);
    auto matches = [&](int i) {
        const char *name = sqlite3_column_name(_statement, i);
        return std::strlen(name) == size_t(column.size()) && std::memcmp(name, column.data(), column.size()) == 0;
    };
    for (int step = 0; step < count; ++step) {
        const int i = (_next + step) % count;
        if (matches(i)) {
            _next = i + 1 == count ? 0 : i + 1;
            return i;
        }
    }
    throw InvalidDataError(QStringLiteral("No column \"%1\" in the result").arg(QString::fromUtf8(column)));
}

int Row::nonNullIndex(QByteArrayView column) const
{
    const int i = index(column);
    if (sqlite3_column_type(_statement, i) == SQLITE_NULL)
        throw InvalidDataError(QStringLiteral("Column \"%1\" is NULL").arg(QString::fromUtf8(column)));
    return i;
}

bool Row::isNull(QByteArrayView column) const
{
    const int i = index(column);
    _next = i; // the typed read that usually follows looks the same column up again
    return sqlite3_column_type(_statement, i) == SQLITE_NULL;
}

qint64 Row::integer(QByteArrayView column) const
{
    return sqlite3_column_int64(_statement, nonNullIndex(column));
}

double Row::real(QByteArrayView column) const
{
    return sqlite3_column_double(_statement, nonNullIndex(column));
}

QString Row::text(QByteArrayView column) const
{
    const int i = nonNullIndex(column);
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(_statement, i));
    return QString::fromUtf8(data, sqlite3_column_bytes(_statement, i));
}

QByteArray Row::blob(QByteArrayView column) const
{
    const int i = nonNullIndex(column);
    const auto *data = static_cast<const char *>(sqlite3_column_blob(_statement, i));
    return QByteArray(data, sqlite3_column_bytes(_statement, i));
}

bool Row::boolean(QByteArrayView column) const
{
    return sqlite3_column_int64(_statement, nonNullIndex(column)) != 0;
}

QDateTime Row::instant(QByteArrayView column) const
{
    return decodeInstant(text(column));
}

SqlValue Row::value(QByteArrayView column) const
{
    const int i = index(column);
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
