#pragma once

// One table of a restaurant's floor plan (a row of local_tables_resto); a room is the `zone` text
// its tables share. Written as whole rows only.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalTableResto {
    QString id;
    QString boutiqueId;
    QString nom;
    QString zone;
    qint64 ordre = 0;
    bool synced = true;

    bool operator==(const LocalTableResto &) const = default;

    static LocalTableResto lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
