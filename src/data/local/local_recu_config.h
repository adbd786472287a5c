#pragma once

// The receipt and document settings of one shop (a row of local_recu_configs, at most one per shop).
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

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

    static LocalRecuConfig lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalRecuConfigsCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalRecuConfigsCompanion {
    Champ<QString> boutiqueId;
    Champ<QString> nomBoutique;
    Champ<QString> adresse;
    Champ<QString> telephone;
    Champ<QString> entete;
    Champ<QString> piedMessage;
    Champ<bool> afficherLogo;
    Champ<bool> afficherVendeur;
    Champ<std::optional<QString>> couleurPrincipale;
    Champ<std::optional<QString>> couleurSecondaire;
    Champ<QDateTime> updatedAt;
    Champ<bool> synced;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalRecuConfigsCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalRecuConfigsCompanion insert(QString boutiqueId);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
