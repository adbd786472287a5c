#pragma once

// One stock movement of a shop (a row of local_mouvements_stock) and its partial-row record.
// `quantite` is in base units and never signed: the direction is `typeMouvement` ("ENTREE" or any other: out).
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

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

    static LocalMouvementsStockData lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalMouvementsStockCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalMouvementsStockCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> produitNom;
    Sql::Value<QString> typeMouvement;
    Sql::Value<qint64> quantite;
    Sql::Value<QString> motif;
    Sql::Value<std::optional<QString>> auteurId;
    Sql::Value<QString> auteurNom;
    Sql::Value<QDateTime> dateMouvement;
    Sql::Value<bool> synced;
    Sql::Value<std::optional<QString>> unite;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalMouvementsStockCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalMouvementsStockCompanion insert(QString id, QString boutiqueId, QString produitId, QString typeMouvement, qint64 quantite, QString motif, QString auteurNom);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
