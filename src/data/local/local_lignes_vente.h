#pragma once

// One line of a recorded sale (a row of local_lignes_vente) and its partial-row record: a product
// sold at one unit price and sale level; `quantite` counts units of that level, `facteur` base units each.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalLignesVenteCompanion;

struct LocalLignesVenteData {
    qint64 id = 0;
    QString venteIdLocal;
    std::optional<QString> produitId;
    qint64 quantite = 1;
    double prixVenduReel = 0;
    double margeCalculee = 0.0;
    std::optional<QString> lotId;
    std::optional<QString> lotNom;
    std::optional<QString> numeroSerie;
    std::optional<QString> conditionnementId;
    std::optional<QString> conditionnementNom;
    qint64 facteur = 1;
    std::optional<QString> unite;

    bool operator==(const LocalLignesVenteData &) const = default;

    static LocalLignesVenteData lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalLignesVenteCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalLignesVenteCompanion {
    Sql::Value<qint64> id;
    Sql::Value<QString> venteIdLocal;
    Sql::Value<std::optional<QString>> produitId;
    Sql::Value<qint64> quantite;
    Sql::Value<double> prixVenduReel;
    Sql::Value<double> margeCalculee;
    Sql::Value<std::optional<QString>> lotId;
    Sql::Value<std::optional<QString>> lotNom;
    Sql::Value<std::optional<QString>> numeroSerie;
    Sql::Value<std::optional<QString>> conditionnementId;
    Sql::Value<std::optional<QString>> conditionnementNom;
    Sql::Value<qint64> facteur;
    Sql::Value<std::optional<QString>> unite;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalLignesVenteCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalLignesVenteCompanion insert(QString venteIdLocal, double prixVenduReel);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
