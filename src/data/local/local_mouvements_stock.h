#pragma once

// One stock movement of a shop (a row of local_mouvements_stock) and its partial-row record.
// `quantite` is in base units and never signed: the direction is `typeMouvement` ("ENTREE" or any other: out).
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalMouvementsStockCompanion;

struct LocalMouvementsStockData {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString produitNom = "";
    QString typeMouvement;
    qint64 quantite = 0;
    QString motif;
    std::optional<QString> auteurId;
    QString auteurNom;
    QDateTime dateMouvement;
    bool synced = false;
    std::optional<QString> unite;

    bool operator==(const LocalMouvementsStockData &) const = default;

    static LocalMouvementsStockData lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalMouvementsStockCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalMouvementsStockCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> produitId;
    Champ<QString> produitNom;
    Champ<QString> typeMouvement;
    Champ<qint64> quantite;
    Champ<QString> motif;
    Champ<std::optional<QString>> auteurId;
    Champ<QString> auteurNom;
    Champ<QDateTime> dateMouvement;
    Champ<bool> synced;
    Champ<std::optional<QString>> unite;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalMouvementsStockCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalMouvementsStockCompanion insert(QString id, QString boutiqueId, QString produitId, QString typeMouvement, qint64 quantite, QString motif, QString auteurNom);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
