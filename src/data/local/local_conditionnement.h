#pragma once

// A packaging level of a product (a row of local_conditionnements): `facteur` base units under a
// name, prices and barcode of its own.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalConditionnementsCompanion;

struct LocalConditionnement {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString nom;
    qint64 facteur;
    double prixVente = 0.0;
    std::optional<double> prixGrossiste;
    std::optional<double> prixRevendeur;
    std::optional<QString> codeBarre;

    bool operator==(const LocalConditionnement &) const = default;

    static LocalConditionnement lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalConditionnementsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalConditionnementsCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> nom;
    Sql::Value<qint64> facteur;
    Sql::Value<double> prixVente;
    Sql::Value<std::optional<double>> prixGrossiste;
    Sql::Value<std::optional<double>> prixRevendeur;
    Sql::Value<std::optional<QString>> codeBarre;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalConditionnementsCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalConditionnementsCompanion insert(QString id, QString boutiqueId, QString produitId, QString nom, qint64 facteur);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
