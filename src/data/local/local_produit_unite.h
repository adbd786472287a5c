#pragma once

// One serial-numbered item of a product (a row of local_produit_unites; the IMEI of a telephone) and
// its partial-row record. `statut` is "DISPONIBLE" or "VENDU".
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalProduitUnitesCompanion;

struct LocalProduitUnite {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString numeroSerie;
    QString statut = u"DISPONIBLE"_qs;
    std::optional<QString> venteIdLocal;
    QDateTime dateCreation;
    bool synced = false;

    bool operator==(const LocalProduitUnite &) const = default;

    static LocalProduitUnite lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalProduitUnitesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalProduitUnitesCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<QString> produitId;
    Sql::Value<QString> numeroSerie;
    Sql::Value<QString> statut;
    Sql::Value<std::optional<QString>> venteIdLocal;
    Sql::Value<QDateTime> dateCreation;
    Sql::Value<bool> synced;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalProduitUnitesCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalProduitUnitesCompanion insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
