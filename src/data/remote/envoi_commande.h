#pragma once

// One prepared send of a restaurant order: the order row with its lines as read for this send,
// and what the send tracker knew at that moment (the fields changed since the last accepted send,
// the lines moved from another order, the payments the server already holds, whether the user
// cashes in, and the cautious mode of a second attempt after a refusal). It decides, field group
// by field group, what the request carries; RestaurantApi builds the request from it.
//   EnvoiCommande envoi{.commande = row, .lignes = lignes, .champsNotes = notes, .encaisse = true};
//   if (envoi.envoie(u"remise"_s)) ...
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "data/local/local_commande_table.h"
#include "data/local/local_ligne_commande.h"

namespace Kovalu::Remote {

// One partial payment of an order, as kept in the order row's payments text.
struct PaiementPartiel {
    QString id{};
    double montant = 0;
    QString mode = QStringLiteral("ESPECES");
    std::optional<QString> operateur{};
    QString libelle{};
    QString auteur{};
    std::optional<QDateTime> le{};

    static PaiementPartiel fromJson(const QJsonObject &objet);
    QJsonObject toJson() const;
    // The payments of a stored text; an empty or damaged text gives none, never a part of them.
    static QList<PaiementPartiel> lire(const QString &texte);
    bool operator==(const PaiementPartiel &) const = default;
};

// An option chosen on an order line, as kept in the line's options text.
struct OptionChoisie {
    QString groupe{};
    QString nom{};
    double prix = 0;

    // The options of a stored text; an empty or unreadable text gives none.
    static QList<OptionChoisie> lire(const QString &texte);
    bool operator==(const OptionChoisie &) const = default;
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

    Local::LocalCommandeTable commande{};
    QList<Local::LocalLigneCommande> lignes{}; // oldest first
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
