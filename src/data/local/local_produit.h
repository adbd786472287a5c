#pragma once

// One product of a shop's catalogue (a row of local_produits) and its partial-row record for
// inserts and upserts. Prices are CFA francs; stock figures are base units.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalProduit lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalProduitsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalProduitsCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<std::optional<QString>> categorieId;
    Champ<QString> nom;
    Champ<double> prixAchatMoyen;
    Champ<double> prixVenteSuggere;
    Champ<std::optional<double>> prixGrossiste;
    Champ<std::optional<double>> prixRevendeur;
    Champ<qint64> stockActuel;
    Champ<qint64> stockAlerte;
    Champ<std::optional<QString>> imageUrl;
    Champ<std::optional<QString>> codeBarre;
    Champ<bool> gereParSerie;
    Champ<bool> suiviStock;
    Champ<bool> synced;
    Champ<QDateTime> updatedAt;
    Champ<std::optional<QString>> modeleId;
    Champ<std::optional<QString>> variante;
    Champ<std::optional<QString>> unite;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalProduitsCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalProduitsCompanion insert(QString id, QString boutiqueId, QString nom);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
