#pragma once

// A packaging level of a product (a row of local_conditionnements): `facteur` base units under a
// name, prices and barcode of its own.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalConditionnementsCompanion;

struct LocalConditionnement {
    QString id;
    QString boutiqueId;
    QString produitId;
    QString nom;
    qint64 facteur;
    double prixVente = 0.0;
    std::optional<double> prixGrossiste;
    std::optional<double> prixRevendeur;
    std::optional<QString> codeBarre;

    bool operator==(const LocalConditionnement &) const = default;

    static LocalConditionnement lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalConditionnementsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalConditionnementsCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> produitId;
    Champ<QString> nom;
    Champ<qint64> facteur;
    Champ<double> prixVente;
    Champ<std::optional<double>> prixGrossiste;
    Champ<std::optional<double>> prixRevendeur;
    Champ<std::optional<QString>> codeBarre;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalConditionnementsCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalConditionnementsCompanion insert(QString id, QString boutiqueId, QString produitId, QString nom, qint64 facteur);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
