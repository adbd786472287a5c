#pragma once

// A cash-out taken from the drawer during a cash session (a row of local_depenses); it waits for
// upload while `synced` is false. Amounts are CFA francs.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalDepense lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalDepensesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalDepensesCompanion {
    Champ<QString> idLocal;
    Champ<QString> boutiqueId;
    Champ<std::optional<QString>> sessionId;
    Champ<double> montant;
    Champ<QString> motif;
    Champ<std::optional<QString>> categorie;
    Champ<QDateTime> dateTransaction;
    Champ<bool> synced;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalDepensesCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalDepensesCompanion insert(QString idLocal, QString boutiqueId, double montant, QString motif);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
