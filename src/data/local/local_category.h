#pragma once

// A product category of a shop (a row of local_categories): a tree by parent_id, with an optional
// colour and preparation post. Categories are decided by the server; the table has no upload flag.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalCategory lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalCategoriesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalCategoriesCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> nom;
    Champ<std::optional<QString>> poste;
    Champ<std::optional<QString>> parentId;
    Champ<std::optional<QString>> couleur;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalCategoriesCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalCategoriesCompanion insert(QString id, QString boutiqueId, QString nom);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
