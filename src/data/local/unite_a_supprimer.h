#pragma once

// A request to delete a synchronised serial unit on the server (a row of local_unites_a_supprimer);
// it waits for as long as the row exists.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalUnitesASupprimerCompanion;

struct UniteASupprimer {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString numeroSerie;
    QDateTime demandeeLe;

    bool operator==(const UniteASupprimer &) const = default;

    static UniteASupprimer lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalUnitesASupprimerCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalUnitesASupprimerCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> produitId;
    Champ<QString> numeroSerie;
    Champ<QDateTime> demandeeLe;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalUnitesASupprimerCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalUnitesASupprimerCompanion insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
