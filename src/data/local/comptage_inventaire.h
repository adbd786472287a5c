#pragma once

// The count of one product in the inventory in progress of a shop (a row of
// local_comptages_inventaire); quantities are base units.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static ComptageInventaire lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalComptagesInventaireCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalComptagesInventaireCompanion {
    Champ<QString> boutiqueId;
    Champ<QString> produitId;
    Champ<QString> inventaireIdLocal;
    Champ<qint64> quantiteComptee;
    Champ<qint64> stockTheorique;
    Champ<QDateTime> compteLe;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalComptagesInventaireCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalComptagesInventaireCompanion insert(QString boutiqueId, QString produitId, QString inventaireIdLocal, qint64 quantiteComptee, qint64 stockTheorique);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
