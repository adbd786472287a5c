#pragma once

// One item of a restaurant order (a row of local_lignes_commande), with its progress from the order
// taking to the table. `rev` counts local changes as for orders.
#include "data/local/champ.h"
#include "data/local/lecteur_ligne.h"
#include "data/local/table_schema.h"

namespace Kovalu::Local {

struct LocalLignesCommandeCompanion;

struct LocalLigneCommande {
    QString id;
    QString commandeId;
    std::optional<QString> produitId;
    QString nom;
    double prixUnitaire;
    qint64 quantite = 1;
    QString note;
    QString poste = u"CUISINE"_qs;
    QString statut = u"A_ENVOYER"_qs;
    QString auteurNom;
    QDateTime creeeLe;
    std::optional<QDateTime> envoyeeLe;
    qint64 rev = 0;
    bool synced = false;
    bool imprimee = false;
    QString optionsJson;
    qint64 service = 0;
    bool offert = false;
    QString motif;
    QString modifiePar;
    qint64 quantitePayee = 0;

    bool operator==(const LocalLigneCommande &) const = default;

    static LocalLigneCommande lire(const LecteurLigne &ligne);
    // Every column but the empty nullable ones, which take their default when the row is written.
    ColonnesPosees colonnes() const;
    LocalLignesCommandeCompanion toCompanion(bool nullsEnAbsence = false) const;
    QString toString() const;
};

struct LocalLignesCommandeCompanion {
    Champ<QString> id;
    Champ<QString> commandeId;
    Champ<std::optional<QString>> produitId;
    Champ<QString> nom;
    Champ<double> prixUnitaire;
    Champ<qint64> quantite;
    Champ<QString> note;
    Champ<QString> poste;
    Champ<QString> statut;
    Champ<QString> auteurNom;
    Champ<QDateTime> creeeLe;
    Champ<std::optional<QDateTime>> envoyeeLe;
    Champ<qint64> rev;
    Champ<bool> synced;
    Champ<bool> imprimee;
    Champ<QString> optionsJson;
    Champ<qint64> service;
    Champ<bool> offert;
    Champ<QString> motif;
    Champ<QString> modifiePar;
    Champ<qint64> quantitePayee;
    Champ<qint64> rowid;

    // Equality over the set columns, as the writes see them.
    bool operator==(const LocalLignesCommandeCompanion &other) const { return colonnes() == other.colonnes(); }

    static LocalLignesCommandeCompanion insert(QString id, QString commandeId, QString nom, double prixUnitaire, QDateTime creeeLe);
    ColonnesPosees colonnes() const;
    QString toString() const;
};

} // namespace Kovalu::Local
