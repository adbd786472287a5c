#pragma once

// A request to delete a synchronised serial unit on the server (a row of local_unites_a_supprimer);
// it waits for as long as the row exists.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalUnitesASupprimerCompanion;

struct UniteASupprimer {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString numeroSerie;
    QDateTime demandeeLe;

    bool operator==(const UniteASupprimer &) const = default;

    static UniteASupprimer lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalUnitesASupprimerCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalUnitesASupprimerCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> numeroSerie;
    Sql::Value<QDateTime> demandeeLe;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalUnitesASupprimerCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalUnitesASupprimerCompanion insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
