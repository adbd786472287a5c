#pragma once

// A restaurant order (a row of local_commandes_table): at a table, to take away or delivered. `rev`
// counts local changes so that an upload is confirmed only while it is unchanged.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalCommandeTable lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalCommandesTableCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalCommandesTableCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<std::optional<QString>> tableId;
    Champ<QString> type;
    Champ<std::optional<QString>> nomClient;
    Champ<std::optional<QString>> telephoneClient;
    Champ<std::optional<QString>> adresseLivraison;
    Champ<qint64> couverts;
    Champ<QString> statut;
    Champ<QString> serveurNom;
    Champ<QDateTime> ouverteLe;
    Champ<std::optional<QDateTime>> fermeeLe;
    Champ<std::optional<QString>> venteIdLocal;
    Champ<qint64> rev;
    Champ<bool> synced;
    Champ<std::optional<QString>> remiseType;
    Champ<double> remiseValeur;
    Champ<QString> remiseMotif;
    Champ<double> pourboire;
    Champ<QString> paiementsJson;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalCommandesTableCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalCommandesTableCompanion insert(QString id, QString boutiqueId, QDateTime ouverteLe);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
