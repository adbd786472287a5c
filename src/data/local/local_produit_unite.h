#pragma once

// One serial-numbered item of a product (a row of local_produit_unites; the IMEI of a telephone) and
// its partial-row record. `statut` is "DISPONIBLE" or "VENDU".
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalProduitUnite lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalProduitUnitesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalProduitUnitesCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> produitId;
    Champ<QString> numeroSerie;
    Champ<QString> statut;
    Champ<std::optional<QString>> venteIdLocal;
    Champ<QDateTime> dateCreation;
    Champ<bool> synced;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalProduitUnitesCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalProduitUnitesCompanion insert(QString id, QString boutiqueId, QString produitId, QString numeroSerie);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
