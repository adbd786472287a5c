#pragma once

// One result row, read by column name inside a row mapper. It is only valid during the mapper's
// call on the database worker: copy what you need into your own record.
//   [](const Sql::Row &r) { return Produit{r.text("id"), r.get<std::optional<QString>>("code_barre"),
//                                          r.integer("stock_actuel"), r.boolean("synced"), r.instant("updated_at")}; }
// A NOT NULL read (integer, text, ...) of a NULL column throws InvalidDataError; read nullable
// columns as std::optional. An unknown column name throws too. Integers read from a real are
// truncated, from a text parsed; a boolean is false for 0 and true for anything else.
#include "framework/sql/sql_value.h"

#include <QByteArrayView>

struct sqlite3_stmt;

namespace Kovalu::Sql {

class Row {
public:
    explicit Row(::sqlite3_stmt *statement);

    int columnCount() const;
    QString columnName(int index) const;

    bool isNull(QByteArrayView column) const;
    qint64 integer(QByteArrayView column) const;
    double real(QByteArrayView column) const;
    QString text(QByteArrayView column) const;
    QByteArray blob(QByteArrayView column) const;
    bool boolean(QByteArrayView column) const;
    QDateTime instant(QByteArrayView column) const;
    SqlValue value(QByteArrayView column) const;

    // T: qint64, int, double, QString, QByteArray, bool, QDateTime, or std::optional of one.
    template <typename T>
    T get(QByteArrayView column) const;

private:
    int index(QByteArrayView column) const;
    int nonNullIndex(QByteArrayView column) const;

    ::sqlite3_stmt *_statement;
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
    if constexpr (Detail::IsOptional<T>::value) {
        if (isNull(column))
            return std::nullopt;
        return get<typename T::value_type>(column);
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolean(column);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(integer(column));
    } else if constexpr (std::is_same_v<T, double>) {
        return real(column);
    } else if constexpr (std::is_same_v<T, QString>) {
        return text(column);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return blob(column);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        return instant(column);
    } else {
        static_assert(sizeof(T) == 0, "Row::get: unsupported column type");
    }
}

} // namespace Kovalu::Sql
