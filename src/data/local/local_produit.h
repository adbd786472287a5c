#pragma once

// One product of a shop's catalogue (a row of local_produits) and its partial-row record for
// inserts and upserts. Prices are CFA francs; stock figures are base units.
#include "data/local/enregistrement.h"
#include "framework/sql/chunked_list.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

struct LocalProduitsCompanion;

struct LocalProduit {
    QString id;
    QString boutiqueId;
    std::optional<QString> categorieId;
    QString nom;
    double prixAchatMoyen = 0.0;
    double prixVenteSuggere = 0.0;
    std::optional<double> prixGrossiste;
    std::optional<double> prixRevendeur;
    qint64 stockActuel = 0;
    qint64 stockAlerte = 5;
    std::optional<QString> imageUrl;
    std::optional<QString> codeBarre;
    bool gereParSerie = false;
    bool suiviStock = true;
    bool synced = true;
    QDateTime updatedAt;
    std::optional<QString> modeleId;
    std::optional<QString> variante;
    std::optional<QString> unite;

    bool operator==(const LocalProduit &) const = default;

    static LocalProduit lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalProduitsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

// A shop's products as the live list holds them: its successive results share their chunks.
using ListeProduits = Sql::ChunkedList<LocalProduit>;

struct LocalProduitsCompanion {
    Sql::Value<QString> id;
    Sql::Value<QString> boutiqueId;
    Sql::Value<std::optional<QString>> categorieId;
    Sql::Value<QString> nom;
    Sql::Value<double> prixAchatMoyen;
    Sql::Value<double> prixVenteSuggere;
    Sql::Value<std::optional<double>> prixGrossiste;
    Sql::Value<std::optional<double>> prixRevendeur;
    Sql::Value<qint64> stockActuel;
    Sql::Value<qint64> stockAlerte;
    Sql::Value<std::optional<QString>> imageUrl;
    Sql::Value<std::optional<QString>> codeBarre;
    Sql::Value<bool> gereParSerie;
    Sql::Value<bool> suiviStock;
    Sql::Value<bool> synced;
    Sql::Value<QDateTime> updatedAt;
    Sql::Value<std::optional<QString>> modeleId;
    Sql::Value<std::optional<QString>> variante;
    Sql::Value<std::optional<QString>> unite;
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalProduitsCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalProduitsCompanion insert(QString id, QString boutiqueId, QString nom);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
