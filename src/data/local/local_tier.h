#pragma once

// A customer ("CLIENT") or supplier ("FOURNISSEUR") of a shop (a row of local_tiers) with what is
// owed (`solde_du`, zero or positive) and the customer's loyalty counters.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalTier lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalTiersCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalTiersCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> nom;
    Champ<std::optional<QString>> telephone;
    Champ<QString> typeTiers;
    Champ<double> soldeDu;
    Champ<double> soldeInitial;
    Champ<qint64> fideliteAchats;
    Champ<qint64> fidelitePoints;
    Champ<bool> synced;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalTiersCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalTiersCompanion insert(QString id, QString boutiqueId, QString nom, QString typeTiers);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
