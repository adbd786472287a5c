#pragma once

// A restaurant order (a row of local_commandes_table): at a table, to take away or delivered. `rev`
// counts local changes so that an upload is confirmed only while it is unchanged.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalCommandesTableCompanion;

struct LocalCommandeTable {
    QString id;
    QString boutiqueId;
    std::optional<QString> tableId;
    QString type = u"SUR_PLACE"_qs;
    std::optional<QString> nomClient;
    std::optional<QString> telephoneClient;
    std::optional<QString> adresseLivraison;
    qint64 couverts = 0;
    QString statut = u"OUVERTE"_qs;
    QString serveurNom;
    QDateTime ouverteLe;
    std::optional<QDateTime> fermeeLe;
    std::optional<QString> venteIdLocal;
    qint64 rev = 0;
    bool synced = false;
    std::optional<QString> remiseType;
    double remiseValeur = 0.0;
    QString remiseMotif;
    double pourboire = 0.0;
    QString paiementsJson;

    bool operator==(const LocalCommandeTable &) const = default;

    static LocalCommandeTable lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalCommandesTableCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalCommandesTableCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<std::optional<QString>> tableId;
    Sql::Value<QString> type;
    Sql::Value<std::optional<QString>> nomClient;
    Sql::Value<std::optional<QString>> telephoneClient;
    Sql::Value<std::optional<QString>> adresseLivraison;
    Sql::Value<qint64> couverts;
    Sql::Value<QString> statut;
    Sql::Value<QString> serveurNom;
    Sql::Value<QDateTime> ouverteLe;
    Sql::Value<std::optional<QDateTime>> fermeeLe;
    Sql::Value<std::optional<QString>> venteIdLocal;
    Sql::Value<qint64> rev;
    Sql::Value<bool> synced;
    Sql::Value<std::optional<QString>> remiseType;
    Sql::Value<double> remiseValeur;
    Sql::Value<QString> remiseMotif;
    Sql::Value<double> pourboire;
    Sql::Value<QString> paiementsJson;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalCommandesTableCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalCommandesTableCompanion insert(QString id, QString boutiqueId, QDateTime ouverteLe);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
