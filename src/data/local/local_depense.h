#pragma once

// A cash-out taken from the drawer during a cash session (a row of local_depenses); it waits for
// upload while `synced` is false. Amounts are CFA francs.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalDepensesCompanion;

struct LocalDepense {
    QString idLocal;
    QString boutiqueId;
    std::optional<QString> sessionId;
    double montant;
    QString motif;
    std::optional<QString> categorie;
    QDateTime dateTransaction;
    bool synced = false;

    bool operator==(const LocalDepense &) const = default;

    static LocalDepense lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalDepensesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalDepensesCompanion {
    Sql::Value<QString> idLocal;
    Sql::Value<QString> boutiqueId;
    Sql::Value<std::optional<QString>> sessionId;
    Sql::Value<double> montant;
    Sql::Value<QString> motif;
    Sql::Value<std::optional<QString>> categorie;
    Sql::Value<QDateTime> dateTransaction;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalDepensesCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalDepensesCompanion insert(QString idLocal, QString boutiqueId, double montant, QString motif);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
