/*
 * Declares the two shapes of a sale: LocalVente holds every column with a concrete value or an
 * empty optional, while LocalVentesCompanion wraps each column so that it can also be unset. lire
 * and colonnes tie the full shape to the database, and toCompanion leads from it to the partial
 * one.
 */
#pragma once

// One sale recorded on the device (a row of local_ventes) and its partial-row record. A sale waits
// for upload while `synced` is false; amounts are CFA francs.
#include "data/local/enregistrement.h"
#include "framework/sql/row.h"
#include "framework/sql/table.h"

namespace Kovalu::Local {

// Declared ahead because LocalVente::toCompanion returns it before its definition.
struct LocalVentesCompanion;

struct LocalVente {
    QString idLocal;
    QString boutiqueId;
    std::optional<QString> sessionId;
    std::optional<QString> tierId;
    QString modePaiement;
    double montantTotal = 0.0;
    QDateTime dateVente;
    // A sale built without this field counts as waiting for upload, and the clean-up after
    // synchronisation leaves it alone.
    bool synced = false;
    std::optional<QString> serverVenteId;
    std::optional<qint64> numero;
    // When a sale is abandoned, "POINTS" gives back fidelitePoints and "CARTE" gives back
    // purchases on the loyalty card.
    std::optional<QString> fidelite;
    std::optional<qint64> fidelitePoints;
    // For a credit sale the customer owes the total less this deposit: 10000 with a deposit of
    // 3000 leaves 7000.
    double montantAcompte = 0.0;
    std::optional<QString> modeAcompte;
    std::optional<double> montantEspeces;
    std::optional<QString> operateurMobile;
    std::optional<QDateTime> datePromesse;
    std::optional<qint64> numeroCommande;
    std::optional<QString> service;
    std::optional<QString> livraison;
    // A sale with a devisId is kept on the device even once it is uploaded.
    std::optional<QString> devisId;
    std::optional<QString> tarif;

    // Compares member by member, amounts exactly, with no tolerance for rounding.
    bool operator==(const LocalVente &) const = default;

    static LocalVente lire(const Sql::Row &ligne);
    Sql::ColumnMap colonnes() const;
    LocalVentesCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalVentesCompanion {
    Sql::Value<QString> idLocal;
    Sql::Value<QString> boutiqueId;
    Sql::Value<std::optional<QString>> sessionId;
    Sql::Value<std::optional<QString>> tierId;
    Sql::Value<QString> modePaiement;
    Sql::Value<double> montantTotal;
    Sql::Value<QDateTime> dateVente;
    Sql::Value<bool> synced;
    Sql::Value<std::optional<QString>> serverVenteId;
    Sql::Value<std::optional<qint64>> numero;
    Sql::Value<std::optional<QString>> fidelite;
    Sql::Value<std::optional<qint64>> fidelitePoints;
    Sql::Value<double> montantAcompte;
    Sql::Value<std::optional<QString>> modeAcompte;
    Sql::Value<std::optional<double>> montantEspeces;
    Sql::Value<std::optional<QString>> operateurMobile;
    Sql::Value<std::optional<QDateTime>> datePromesse;
    Sql::Value<std::optional<qint64>> numeroCommande;
    Sql::Value<std::optional<QString>> service;
    Sql::Value<std::optional<QString>> livraison;
    Sql::Value<std::optional<QString>> devisId;
    Sql::Value<std::optional<QString>> tarif;
    // Outside colonnes, hence ignored by the equality below.
    Sql::Value<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalVentesCompanion &other) const { return memesColonnes(colonnes(), other.colonnes()); }

    static LocalVentesCompanion insert(QString idLocal, QString boutiqueId, QString modePaiement);
    Sql::ColumnMap colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
