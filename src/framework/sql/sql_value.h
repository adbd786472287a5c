#pragma once

// One bound value of a statement: NULL, integer, real, text or blob. Converting constructors let
// arguments be written inline, and every value reaches SQLite through a binder, never as SQL text:
//   c.execute(u"UPDATE t SET nom = ?, actif = ?, vu = ? WHERE id = ?", {nom, true, now, id});
// bool is stored 0/1, QDateTime as ISO-8601 text (see instant.h), std::optional as NULL when empty,
// QString as UTF-8 text, QByteArray as a blob.
#include "framework/sql/instant.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <concepts>
#include <optional>
#include <variant>
#include <vector>

namespace Kovalu::Sql {

class SqlValue {
public:
    using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;

    SqlValue() = default; // NULL
    SqlValue(std::nullptr_t) {}
    SqlValue(std::nullopt_t) {}
    SqlValue(bool value) : _storage(qint64(value ? 1 : 0)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    SqlValue(I value) : _storage(qint64(value)) {}
    SqlValue(double value) : _storage(value) {}
    SqlValue(const QString &value) : _storage(value) {}
    SqlValue(QString &&value) : _storage(std::move(value)) {}
    SqlValue(const char *utf8) : _storage(QString::fromUtf8(utf8)) {}
    SqlValue(const char16_t *text) : _storage(QString::fromUtf16(text)) {}
    SqlValue(const QByteArray &blob) : _storage(blob) {}
    SqlValue(const QDateTime &instant) : _storage(encodeInstant(instant)) {}
    template <typename T>
    SqlValue(const std::optional<T> &value)
    {
        if (value)
            *this = SqlValue(*value);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(_storage); }
    const Storage &storage() const { return _storage; }
    // A short text for error messages and logs of the layer's own tests.
    QString toDebugString() const;

    bool operator==(const SqlValue &) const = default;

private:
    Storage _storage;
};

using Args = std::vector<SqlValue>;

} // namespace Kovalu::Sql
