#pragma once

// A field of a companion (partial-row) record: either absent or set. Only set fields are written:
// an insert leaves absent columns to their SQL default, an update leaves them unchanged.
// A nullable column is a Value<std::optional<T>>, so that it can be set back to NULL. Give the fields
// an empty initialiser ({}) so that designated initialisers leave them absent without a warning:
//   struct ProduitsCompanion { Sql::Value<QString> id{}; Sql::Value<std::optional<QString>> codeBarre{}; };
//   ProduitsCompanion c{.id = QStringLiteral("p1"), .codeBarre = std::nullopt}; // sets code_barre to NULL
#include <optional>
#include <utility>

namespace Kovalu::Sql {

template <typename T>
class Value {
public:
    Value() = default;
    Value(T value) // implicit: a companion is written with designated initialisers
        : _value(std::move(value))
    {
    }
    template <typename U>
        requires std::is_constructible_v<T, U &&> && (!std::is_same_v<std::decay_t<U>, Value>)
    Value(U &&value)
        : _value(T(std::forward<U>(value)))
    {
    }

    static Value absent() { return {}; }

    bool isSet() const { return _value.has_value(); }
    const T &get() const { return *_value; }
    T valueOr(T fallback) const { return _value.value_or(std::move(fallback)); }

    bool operator==(const Value &) const = default;

private:
    std::optional<T> _value;
};

} // namespace Kovalu::Sql
