#pragma once

// A synchronisation incident (a row of local_sync_incidents), keyed by type ":" element id. An
// informative one only reports what the engine already did; the others mark an element that still waits.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static IncidentSync lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalSyncIncidentsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalSyncIncidentsCompanion {
    Champ<QString> cle;
    Champ<QString> boutiqueId;
    Champ<QString> type;
    Champ<QString> elementId;
    Champ<QString> libelle;
    Champ<QString> message;
    Champ<qint64> tentatives;
    Champ<bool> informatif;
    Champ<QDateTime> derniereTentative;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalSyncIncidentsCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalSyncIncidentsCompanion insert(QString cle, QString boutiqueId, QString type, QString elementId, QString libelle, QString message);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
