#pragma once

// One sale recorded on the device (a row of local_ventes) and its partial-row record. A sale waits
// for upload while `synced` is false; amounts are CFA francs.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalVentesCompanion;

struct LocalVente {
    QString idLocal;
    QString boutiqueId;
    std::optional<QString> sessionId;
    std::optional<QString> tierId;
    QString modePaiement;
    double montantTotal = 0.0;
    QDateTime dateVente;
    bool synced = false;
    std::optional<QString> serverVenteId;
    std::optional<qint64> numero;
    std::optional<QString> fidelite;
    std::optional<qint64> fidelitePoints;
    double montantAcompte = 0.0;
    std::optional<QString> modeAcompte;
    std::optional<double> montantEspeces;
    std::optional<QString> operateurMobile;
    std::optional<QDateTime> datePromesse;
    std::optional<qint64> numeroCommande;
    std::optional<QString> service;
    std::optional<QString> livraison;
    std::optional<QString> devisId;
    std::optional<QString> tarif;

    bool operator==(const LocalVente &) const = default;

    static LocalVente lire(const LecteurLigne &ligne);
    ColonnesPosees colonnes() const;
    LocalVentesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalVentesCompanion {
    Champ<QString> idLocal;
    Champ<QString> boutiqueId;
    Champ<std::optional<QString>> sessionId;
    Champ<std::optional<QString>> tierId;
    Champ<QString> modePaiement;
    Champ<double> montantTotal;
    Champ<QDateTime> dateVente;
    Champ<bool> synced;
    Champ<std::optional<QString>> serverVenteId;
    Champ<std::optional<qint64>> numero;
    Champ<std::optional<QString>> fidelite;
    Champ<std::optional<qint64>> fidelitePoints;
    Champ<double> montantAcompte;
    Champ<std::optional<QString>> modeAcompte;
    Champ<std::optional<double>> montantEspeces;
    Champ<std::optional<QString>> operateurMobile;
    Champ<std::optional<QDateTime>> datePromesse;
    Champ<std::optional<qint64>> numeroCommande;
    Champ<std::optional<QString>> service;
    Champ<std::optional<QString>> livraison;
    Champ<std::optional<QString>> devisId;
    Champ<std::optional<QString>> tarif;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalVentesCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalVentesCompanion insert(QString idLocal, QString boutiqueId, QString modePaiement);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
