#pragma once

// A synchronisation incident (a row of local_sync_incidents), keyed by type ":" element id. An
// informative one only reports what the engine already did; the others mark an element that still waits.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalSyncIncidentsCompanion;

struct IncidentSync {
    QString cle;
    QString boutiqueId;
    QString type;
    QString elementId;
    QString libelle;
    QString message;
    qint64 tentatives = 1;
    bool informatif = false;
    QDateTime derniereTentative;

    bool operator==(const IncidentSync &) const = default;

    static IncidentSync lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalSyncIncidentsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalSyncIncidentsCompanion {
    Sql::Value<QString> cle;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> type;
    Sql::Value<QString> elementId;
    Sql::Value<QString> libelle;
    Sql::Value<QString> message;
    Sql::Value<qint64> tentatives;
    Sql::Value<bool> informatif;
    Sql::Value<QDateTime> derniereTentative;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalSyncIncidentsCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalSyncIncidentsCompanion insert(QString cle, QString boutiqueId, QString type, QString elementId, QString libelle, QString message);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
