#pragma once

// The receipt and document settings of one shop (a row of local_recu_configs, at most one per shop).
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalRecuConfigsCompanion;

struct LocalRecuConfig {
    QString boutiqueId;
    QString nomBoutique;
    QString adresse;
    QString telephone;
    QString entete;
    QString piedMessage = u"Merci pour votre achat !"_qs;
    bool afficherLogo = true;
    bool afficherVendeur = true;
    std::optional<QString> couleurPrincipale;
    std::optional<QString> couleurSecondaire;
    QDateTime updatedAt;
    bool synced = false;

    bool operator==(const LocalRecuConfig &) const = default;

    static LocalRecuConfig lire(const Sql::Row &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    Sql::ColumnMap colonnes() const;
    LocalRecuConfigsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalRecuConfigsCompanion {
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> nomBoutique;
    Sql::Value<QString> adresse;
    Sql::Value<QString> telephone;
    Sql::Value<QString> entete;
    Sql::Value<QString> piedMessage;
    Sql::Value<bool> afficherLogo;
    Sql::Value<bool> afficherVendeur;
    Sql::Value<std::optional<QString>> couleurPrincipale;
    Sql::Value<std::optional<QString>> couleurSecondaire;
    Sql::Value<QDateTime> updatedAt;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalRecuConfigsCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalRecuConfigsCompanion insert(QString boutiqueId);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
