#pragma once

// A customer ("CLIENT") or supplier ("FOURNISSEUR") of a shop (a row of local_tiers) with what is
// owed (`solde_du`, zero or positive) and the customer's loyalty counters.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalTiersCompanion;

struct LocalTier {
    QString id;
    QString boutiqueId;
    QString nom;
    std::optional<QString> telephone;
    QString typeTiers;
    double soldeDu = 0.0;
    double soldeInitial = 0.0;
    qint64 fideliteAchats = 0;
    qint64 fidelitePoints = 0;
    bool synced = true;

    bool operator==(const LocalTier &) const = default;

    static LocalTier lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalTiersCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalTiersCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> nom;
    Sql::Value<std::optional<QString>> telephone;
    Sql::Value<QString> typeTiers;
    Sql::Value<double> soldeDu;
    Sql::Value<double> soldeInitial;
    Sql::Value<qint64> fideliteAchats;
    Sql::Value<qint64> fidelitePoints;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalTiersCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalTiersCompanion insert(QString id, QString boutiqueId, QString nom, QString typeTiers);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
