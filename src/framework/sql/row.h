#pragma once

// One result row, read by column name inside a row mapper. It is only valid during the mapper's
// call on the database worker: copy what you need into your own record.
//   [](const Sql::Row &r) { return Produit{r.text("id"), r.get<std::optional<QString>>("code_barre"),
//                                          r.integer("stock_actuel"), r.boolean("synced"), r.instant("updated_at")}; }
// A NOT NULL read (integer, text, ...) of a NULL column throws InvalidDataError; read nullable
// columns as std::optional. An unknown column name throws too. Integers read from a real are
// truncated, from a text parsed; a boolean is false for 0 and true for anything else.
// The names are those of the statement, taken once per run: a read by name compares the name with
// the column after the one read last, so a mapper reading in column order pays one comparison.
#include "framework/sql/sql_value.h"

#include <QByteArrayView>

#include <vector>

struct sqlite3_stmt;

namespace Kovalu::Sql {

namespace Detail {
// The result column names of one statement run (SQLite's own UTF-8 strings).
using ColumnNames = std::vector<QByteArrayView>;
} // namespace Detail

class Row {
public:
    Row(::sqlite3_stmt *statement, const Detail::ColumnNames &names);

    int columnCount() const;

    bool isNull(QByteArrayView column) const;
    qint64 integer(QByteArrayView column) const;
    double real(QByteArrayView column) const;
    QString text(QByteArrayView column) const;
    bool boolean(QByteArrayView column) const;
    QDateTime instant(QByteArrayView column) const;
    SqlValue value(QByteArrayView column) const;

    // T: qint64, int, double, QString, QByteArray, bool, QDateTime, or std::optional of one.
    template <typename T>
    T get(QByteArrayView column) const;

private:
    int index(QByteArrayView column) const;
    bool isNullAt(int index) const;
    // The typed reads of column `index` (named `column` for the error of a NULL).
    template <typename T>
    T at(int index, QByteArrayView column) const;
    void checkNotNull(int index, QByteArrayView column) const;
    qint64 integerAt(int index, QByteArrayView column) const;
    double realAt(int index, QByteArrayView column) const;
    QString textAt(int index, QByteArrayView column) const;
    QByteArray blobAt(int index, QByteArrayView column) const;
    QDateTime instantAt(int index, QByteArrayView column) const;

    ::sqlite3_stmt *_statement;
    const Detail::ColumnNames &_names;
    mutable int _next = 0; // mappers read columns in order: try the one after the last first
};

namespace Detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace Detail

template <typename T>
T Row::get(QByteArrayView column) const
{
    return at<T>(index(column), column);
}

template <typename T>
T Row::at(int i, QByteArrayView column) const
{
    if constexpr (Detail::IsOptional<T>::value) {
        if (isNullAt(i))
            return std::nullopt;
        return at<typename T::value_type>(i, column);
    } else if constexpr (std::is_same_v<T, bool>) {
        return integerAt(i, column) != 0;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(integerAt(i, column));
    } else if constexpr (std::is_same_v<T, double>) {
        return realAt(i, column);
    } else if constexpr (std::is_same_v<T, QString>) {
        return textAt(i, column);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return blobAt(i, column);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return instantAt(i, column);
    } else {
        static_assert(sizeof(T) == 0, "Row::get: unsupported column type");
    }
}

} // namespace Kovalu::Sql
