#pragma once

// A sold-out mark of a restaurant product (a row of local_epuises). Every mark written here carries
// the day "2000-01-01"; `epuise` false is a lift not yet sent.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalEpuisesCompanion;

struct LocalEpuise {
    QString boutiqueId;
    QString produitId;
    QString jour;
    bool epuise = true;
    bool synced = true;

    bool operator==(const LocalEpuise &) const = default;

    static LocalEpuise lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalEpuisesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalEpuisesCompanion {
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> jour;
    Sql::Value<bool> epuise;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalEpuisesCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    // The mark of a product for the fixed day that every reader takes.
    static LocalEpuisesCompanion insert(QString boutiqueId, QString produitId);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
