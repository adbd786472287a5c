#pragma once

// Fields of the partial-row records: each is absent or set. A nullable column's field is
// `Champ<std::optional<T>>`, so that it can be set back to empty. `poser` appends the set fields
// to the column list that the generic writes take.
#include "data/local/table_schema.h"

#include <QDateTime>
#include <QVariant>

#include <optional>

namespace Kovalu::Local {

template <typename T>
using Champ = std::optional<T>;

inline QVariant enVariant(const QString &v) { return v; }
inline QVariant enVariant(qint64 v) { return v; }
inline QVariant enVariant(double v) { return v; }
inline QVariant enVariant(bool v) { return v; }
inline QVariant enVariant(const QDateTime &v) { return v; }
template <typename T>
QVariant enVariant(const std::optional<T> &v)
{
    return v ? enVariant(*v) : QVariant();
}

template <typename T>
void poser(ColonnesPosees &colonnes, int index, const Champ<T> &champ)
{
    if (champ)
        colonnes.emplace_back(index, enVariant(*champ));
}

// A row's column map: every column, but an empty nullable field is left out (it takes its default).
template <typename T>
void poserValeur(ColonnesPosees &colonnes, int index, const T &valeur)
{
    if constexpr (requires { valeur.has_value(); }) {
        if (!valeur.has_value())
            return;
    }
    colonnes.emplace_back(index, enVariant(valeur));
}

// For toCompanion: a nullable field set to its value, or absent when empty and asked so.
template <typename T>
Champ<std::optional<T>> champNullable(const std::optional<T> &valeur, bool nullsEnAbsence)
{
    if (!valeur && nullsEnAbsence)
        return std::nullopt;
    return valeur;
}

} // namespace Kovalu::Local
