#pragma once

// One item of a restaurant order (a row of local_lignes_commande), with its progress from the order
// taking to the table. `rev` counts local changes as for orders.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalLignesCommandeCompanion;

struct LocalLigneCommande {
    QString id;
    QString commandeId;
    std::optional<QString> produitId;
    QString nom;
    double prixUnitaire;
    qint64 quantite = 1;
    QString note;
    QString poste = u"CUISINE"_qs;
    QString statut = u"A_ENVOYER"_qs;
    QString auteurNom;
    QDateTime creeeLe;
    std::optional<QDateTime> envoyeeLe;
    qint64 rev = 0;
    bool synced = false;
    bool imprimee = false;
    QString optionsJson;
    qint64 service = 0;
    bool offert = false;
    QString motif;
    QString modifiePar;
    qint64 quantitePayee = 0;

    bool operator==(const LocalLigneCommande &) const = default;

    static LocalLigneCommande lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalLignesCommandeCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalLignesCommandeCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> commandeId;
    Sql::Value<std::optional<QString>> produitId;
    Sql::Value<QString> nom;
    Sql::Value<double> prixUnitaire;
    Sql::Value<qint64> quantite;
    Sql::Value<QString> note;
    Sql::Value<QString> poste;
    Sql::Value<QString> statut;
    Sql::Value<QString> auteurNom;
    Sql::Value<QDateTime> creeeLe;
    Sql::Value<std::optional<QDateTime>> envoyeeLe;
    Sql::Value<qint64> rev;
    Sql::Value<bool> synced;
    Sql::Value<bool> imprimee;
    Sql::Value<QString> optionsJson;
    Sql::Value<qint64> service;
    Sql::Value<bool> offert;
    Sql::Value<QString> motif;
    Sql::Value<QString> modifiePar;
    Sql::Value<qint64> quantitePayee;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalLignesCommandeCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalLignesCommandeCompanion insert(QString id, QString commandeId, QString nom, double prixUnitaire, QDateTime creeeLe);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
