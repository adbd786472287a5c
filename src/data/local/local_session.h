#pragma once

// A cash-register session of a shop (a row of local_sessions): from the opening float to the
// declared closing count. `remboursements_especes` is local bookkeeping and never uploaded.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalSession lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalSessionsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalSessionsCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> utilisateurNom;
    Champ<QDateTime> dateOuverture;
    Champ<std::optional<QDateTime>> dateFermeture;
    Champ<double> montantInitial;
    Champ<std::optional<double>> montantFinalDeclare;
    Champ<QString> statut;
    Champ<bool> synced;
    Champ<std::optional<double>> remboursementsEspeces;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalSessionsCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalSessionsCompanion insert(QString id, QString boutiqueId, QString utilisateurNom);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
