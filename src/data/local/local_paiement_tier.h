#pragma once

// A payment recorded on the device against the balance of a customer or supplier (a row of
// local_paiements_tiers); it waits for upload while `synced` is false.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalPaiementsTiersCompanion;

struct LocalPaiementTier {
    QString id;
    QString boutiqueId;
    QString tierId;
    QString tierNom;
    QString typeTiers = u"CLIENT"_qs;
    double montant;
    double soldeApres = 0.0;
    QString modePaiement;
    std::optional<QString> sessionId;
    QString auteurNom;
    QDateTime datePaiement;
    bool synced = false;

    bool operator==(const LocalPaiementTier &) const = default;

    static LocalPaiementTier lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalPaiementsTiersCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalPaiementsTiersCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> tierId;
    Sql::Value<QString> tierNom;
    Sql::Value<QString> typeTiers;
    Sql::Value<double> montant;
    Sql::Value<double> soldeApres;
    Sql::Value<QString> modePaiement;
    Sql::Value<std::optional<QString>> sessionId;
    Sql::Value<QString> auteurNom;
    Sql::Value<QDateTime> datePaiement;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalPaiementsTiersCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalPaiementsTiersCompanion insert(QString id, QString boutiqueId, QString tierId, double montant, QString modePaiement);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
