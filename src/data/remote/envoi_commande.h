#pragma once

// One prepared send of a restaurant order: the order row with its lines as read for this send,
// and what the send tracker knew at that moment (the fields changed since the last accepted send,
// the lines moved from another order, the payments the server already holds, whether the user
// cashes in, and the cautious mode of a second attempt after a refusal). It decides, field group
// by field group, what the request carries; RestaurantApi builds the request from it.
//   EnvoiCommande envoi{.commande = row, .lignes = lignes, .champsNotes = notes, .encaisse = true};
//   if (envoi.envoie(u"remise"_s)) ...
#include "data/models/modes_paiement.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>


namespace Kovalu::Remote {

// One partial payment of an order, as kept in the order row's payments text.
struct PaiementPartiel {
    QString id{};
    double montant = 0;
    QString mode = Models::ModesPaiement::especes;
    std::optional<QString> operateur{};
    QString libelle{};
    QString auteur{};
    std::optional<QDateTime> le{};

    static PaiementPartiel fromJson(const QJsonObject &objet);
    QJsonObject toJson() const;
    // The payments of a stored text; an empty or damaged text gives none, never a part of them.
    static QList<PaiementPartiel> lire(const QString &texte);
    // The stored text of payments, keys in a fixed order (empty text for none), so that the same
    // payments always give the same text.
    static QString ecrire(const QList<PaiementPartiel> &paiements);
    bool operator==(const PaiementPartiel &) const = default;
};

// The local payments followed by the server's not already among them: the first payment met with
// an id wins.
QList<PaiementPartiel> reunirPaiements(const QList<PaiementPartiel> &locaux, const QList<PaiementPartiel> &serveur);

// An option chosen on an order line, as kept in the line's options text.
struct OptionChoisie {
    QString groupe{};
    QString nom{};
    double prix = 0;

    static OptionChoisie fromJson(const QJsonObject &objet);
    // The options of a stored text; an empty or unreadable text gives none.
    static QList<OptionChoisie> lire(const QString &texte);
    // The stored text of options, written byte for byte the same for the same options (lines
    // that carry the same options merge by comparing it); empty text for none.
    static QString ecrire(const QList<OptionChoisie> &options);
    bool operator==(const OptionChoisie &) const = default;
};

// The order as one send reads it: the order row's fields that reach the server or decide what is
// sent. The restaurant service fills it from its stored order.
struct CommandeEnvoyee {
    QString id{};
    std::optional<QString> tableId{};
    QString type = QStringLiteral("SUR_PLACE");
    std::optional<QString> nomClient{};
    std::optional<QString> telephoneClient{};
    std::optional<QString> adresseLivraison{};
    qint64 couverts = 0;
    QString statut = QStringLiteral("OUVERTE");
    QDateTime ouverteLe{};
    std::optional<QString> venteIdLocal{};
    bool synced = false;
    std::optional<QString> remiseType{};
    double remiseValeur = 0.0;
    QString remiseMotif{};
    double pourboire = 0.0;
    QString paiementsJson{};
    qint64 rev = 0; // confirms the send only while the row is unchanged
    bool operator==(const CommandeEnvoyee &) const = default;
};

// One line of that order, as read for the send.
struct LigneEnvoyee {
    QString id{};
    std::optional<QString> produitId{};
    QString nom{};
    double prixUnitaire = 0.0;
    qint64 quantite = 1;
    QString note{};
    QString poste = QStringLiteral("CUISINE");
    QString statut = QStringLiteral("A_ENVOYER");
    QDateTime creeeLe{};
    std::optional<QDateTime> envoyeeLe{};
    bool synced = false;
    QString optionsJson{};
    qint64 service = 0;
    bool offert = false;
    QString motif{};
    qint64 quantitePayee = 0;
    qint64 rev = 0;
    bool operator==(const LigneEnvoyee &) const = default;
};

// A table of the floor plan, as the server stores it.
struct TableEnvoyee {
    QString id{};
    QString nom{};
    QString zone{};
    qint64 ordre = 0;
    bool operator==(const TableEnvoyee &) const = default;
};

// An order in progress: still open or with its bill asked for.
bool commandeEnCours(const QString &statut);

struct EnvoiCommande {
    // Field groups that a send may leave out.
    static constexpr auto kTable = "table";
    static constexpr auto kCouverts = "couverts";
    static constexpr auto kNomClient = "nom_client";
    static constexpr auto kStatut = "statut";
    static constexpr auto kRemise = "remise";
    static constexpr auto kPourboire = "pourboire";

    CommandeEnvoyee commande{};
    QList<LigneEnvoyee> lignes{}; // oldest first
    // Field → sequence number of its last local change; none when nothing is recorded for the order.
    std::optional<QHash<QString, qint64>> champsNotes{};
    // Line → sequence number of its last move from another order.
    QHash<QString, qint64> lignesDeplacees{};
    QSet<QString> paiementsConnus{}; // already held by the server
    bool encaisse = false;           // the sending user cashes in
    bool prudent = false;

    bool envoie(const QString &champ) const;
    // The order's partial payments the server does not hold yet, in stored order.
    QList<PaiementPartiel> paiements() const;
};

} // namespace Kovalu::Remote
