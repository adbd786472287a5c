#pragma once

// Reading whole row records with a select, for the operations written outside Requetes.
#include "data/local/executeur.h"

#include <optional>
#include <vector>

namespace Kovalu::Local {

template <typename Ligne>
std::vector<Ligne> lister(Executeur &e, const QString &sql, const QVariantList &arguments = {})
{
    std::vector<Ligne> lignes;
    e.selectionner(sql, arguments, [&](const LecteurLigne &l) { lignes.push_back(Ligne::lire(l)); });
    return lignes;
}

template <typename Ligne>
std::optional<Ligne> premiere(Executeur &e, const QString &sql, const QVariantList &arguments = {})
{
    std::optional<Ligne> ligne;
    e.selectionner(sql, arguments, [&](const LecteurLigne &l) {
        if (!ligne)
            ligne = Ligne::lire(l);
    });
    return ligne;
}

// "?, ?, ?" for an IN list of `nombre` bound values.
QString marquesIn(qsizetype nombre);

// Rounds to two decimals, a half going away from zero.
double arrondi2(double montant);

} // namespace Kovalu::Local
