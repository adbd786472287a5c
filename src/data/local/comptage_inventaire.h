#pragma once

// The count of one product in the inventory in progress of a shop (a row of
// local_comptages_inventaire); quantities are base units.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalComptagesInventaireCompanion;

struct ComptageInventaire {
    QString boutiqueId;
    QString produitId;
    QString inventaireIdLocal;
    qint64 quantiteComptee;
    qint64 stockTheorique;
    QDateTime compteLe;

    bool operator==(const ComptageInventaire &) const = default;

    static ComptageInventaire lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalComptagesInventaireCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalComptagesInventaireCompanion {
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> inventaireIdLocal;
    Sql::Value<qint64> quantiteComptee;
    Sql::Value<qint64> stockTheorique;
    Sql::Value<QDateTime> compteLe;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalComptagesInventaireCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalComptagesInventaireCompanion insert(QString boutiqueId, QString produitId, QString inventaireIdLocal, qint64 quantiteComptee, qint64 stockTheorique);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
