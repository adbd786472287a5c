#pragma once

// What the row and companion records of the local tables share: the column map of a whole row,
// the companion of a row, and their text form Name(field: value, ...) for logs and test output.
#include "framework/sql/table.h"

#include <algorithm>
#include <optional>

namespace Kovalu::Local {

// A whole row's column map: every column, but an empty nullable field is left out (it takes its
// default).
template <typename T>
void poserValeur(Sql::ColumnMap &colonnes, const QString &colonne, const T &valeur)
{
    if constexpr (requires { valeur.has_value(); }) {
        if (!valeur.has_value())
            return;
    }
    colonnes.set(colonne, Sql::SqlValue(valeur));
}

// For toCompanion: a nullable field set to its value, or absent when empty and asked so.
template <typename T>
Sql::Value<std::optional<T>> champNullable(const std::optional<T> &valeur, bool nullsEnAbsence)
{
    if (!valeur && nullsEnAbsence)
        return {};
    return valeur;
}

// Equality of two companions over their set columns, as the writes see them.
inline bool memesColonnes(const Sql::ColumnMap &a, const Sql::ColumnMap &b)
{
    return std::equal(a.entries().begin(), a.entries().end(), b.entries().begin(), b.entries().end(),
                      [](const auto &x, const auto &y) { return x.column == y.column && x.value == y.value; });
}

// Name(field: value, ...) in column order; a column missing from `colonnes` reads "absent" for
// a partial record and "null" for a whole row.
QString texteEnregistrement(const QString &nom, const Sql::Table &table, const Sql::ColumnMap &colonnes, bool partiel);

} // namespace Kovalu::Local
