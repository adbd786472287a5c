#pragma once

// A payment recorded on the device against the balance of a customer or supplier (a row of
// local_paiements_tiers); it waits for upload while `synced` is false.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalPaiementTier lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalPaiementsTiersCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalPaiementsTiersCompanion {
    Champ<QString> id;
    Champ<QString> boutiqueId;
    Champ<QString> tierId;
    Champ<QString> tierNom;
    Champ<QString> typeTiers;
    Champ<double> montant;
    Champ<double> soldeApres;
    Champ<QString> modePaiement;
    Champ<std::optional<QString>> sessionId;
    Champ<QString> auteurNom;
    Champ<QDateTime> datePaiement;
    Champ<bool> synced;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalPaiementsTiersCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalPaiementsTiersCompanion insert(QString id, QString boutiqueId, QString tierId, double montant, QString modePaiement);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
