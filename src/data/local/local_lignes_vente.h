#pragma once

// One line of a recorded sale (a row of local_lignes_vente) and its partial-row record: a product
// sold at one unit price and sale level; `quantite` counts units of that level, `facteur` base units each.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalLignesVenteCompanion;

struct LocalLignesVenteData {
    qint64 id = 0;
    QString venteIdLocal;
    std::optional<QString> produitId;
    qint64 quantite = 1;
    double prixVenduReel = 0;
    double margeCalculee = 0.0;
    std::optional<QString> lotId;
    std::optional<QString> lotNom;
    std::optional<QString> numeroSerie;
    std::optional<QString> conditionnementId;
    std::optional<QString> conditionnementNom;
    qint64 facteur = 1;
    std::optional<QString> unite;

    bool operator==(const LocalLignesVenteData &) const = default;

    static LocalLignesVenteData lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalLignesVenteCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalLignesVenteCompanion {
    Champ<qint64> id;
    Champ<QString> venteIdLocal;
    Champ<std::optional<QString>> produitId;
    Champ<qint64> quantite;
    Champ<double> prixVenduReel;
    Champ<double> margeCalculee;
    Champ<std::optional<QString>> lotId;
    Champ<std::optional<QString>> lotNom;
    Champ<std::optional<QString>> numeroSerie;
    Champ<std::optional<QString>> conditionnementId;
    Champ<std::optional<QString>> conditionnementNom;
    Champ<qint64> facteur;
    Champ<std::optional<QString>> unite;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalLignesVenteCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalLignesVenteCompanion insert(QString venteIdLocal, double prixVenduReel);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
