#pragma once

// Reading whole row records with a select, for the operations written outside Requetes.
#include "framework/sql/connection.h"

#include <optional>
#include <vector>

namespace Kovalu::Local {

template <typename Ligne>
std::vector<Ligne> lister(Sql::Connection &c, const QString &sql, const Sql::Args &arguments = {})
{
    return c.select(sql, arguments, &Ligne::lire);
}

// The first row, when the select may return several.
template <typename Ligne>
std::optional<Ligne> premiere(Sql::Connection &c, const QString &sql, const Sql::Args &arguments = {})
{
    std::optional<Ligne> ligne;
    c.forEach(sql, arguments, [&](const Sql::Row &l) {
        if (!ligne)
            ligne = Ligne::lire(l);
    });
    return ligne;
}

// "?, ?, ?" for an IN list of `nombre` bound values.
QString marquesIn(qsizetype nombre);

} // namespace Kovalu::Local
