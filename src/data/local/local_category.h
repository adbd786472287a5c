#pragma once

// A product category of a shop (a row of local_categories): a tree by parent_id, with an optional
// colour and preparation post. Categories are decided by the server; the table has no upload flag.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalCategoriesCompanion;

struct LocalCategory {
    QString id;
    QString boutiqueId;
    QString nom;
    std::optional<QString> poste;
    std::optional<QString> parentId;
    std::optional<QString> couleur;

    bool operator==(const LocalCategory &) const = default;

    static LocalCategory lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalCategoriesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalCategoriesCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> nom;
    Sql::Value<std::optional<QString>> poste;
    Sql::Value<std::optional<QString>> parentId;
    Sql::Value<std::optional<QString>> couleur;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalCategoriesCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalCategoriesCompanion insert(QString id, QString boutiqueId, QString nom);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
