#pragma once

// A cash-register session of a shop (a row of local_sessions): from the opening float to the
// declared closing count. `remboursements_especes` is local bookkeeping and never uploaded.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalSessionsCompanion;

struct LocalSession {
    QString id;
    QString boutiqueId;
    QString utilisateurNom;
    QDateTime dateOuverture;
    std::optional<QDateTime> dateFermeture;
    double montantInitial = 0.0;
    std::optional<double> montantFinalDeclare;
    QString statut = u"OUVERT"_qs;
    bool synced = false;
    std::optional<double> remboursementsEspeces;

    bool operator==(const LocalSession &) const = default;

    static LocalSession lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalSessionsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalSessionsCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> utilisateurNom;
    Sql::Value<QDateTime> dateOuverture;
    Sql::Value<std::optional<QDateTime>> dateFermeture;
    Sql::Value<double> montantInitial;
    Sql::Value<std::optional<double>> montantFinalDeclare;
    Sql::Value<QString> statut;
    Sql::Value<bool> synced;
    Sql::Value<std::optional<double>> remboursementsEspeces;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalSessionsCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalSessionsCompanion insert(QString id, QString boutiqueId, QString utilisateurNom);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
