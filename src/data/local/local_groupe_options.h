#pragma once

// A menu option group of a restaurant shop (a row of local_groupes_options): choices, their extra
// prices and the products they apply to, as JSON texts. Written as whole rows only.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalGroupeOptions {
    QString id;
    QString boutiqueId;
    QString nom;
    qint64 choixMin = 0;
    qint64 choixMax = 1;
    QString optionsJson = u"[]"_qs;
    QString produitIdsJson = u"[]"_qs;
    qint64 ordre = 0;
    bool synced = true;

    bool operator==(const LocalGroupeOptions &) const = default;

    static LocalGroupeOptions lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
