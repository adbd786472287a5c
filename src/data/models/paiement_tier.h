#pragma once

// One payment of an account's history, read from GET "/tiers/<id>/paiements" or built on the
// device for a local payment not sent yet. A plain holder: it is never written back.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct PaiementTier {
    QString id{};
    double montant = 0;
    double soldeApres = 0; // the balance due after this payment
    QDateTime datePaiement{};
    QString auteurNom{};     // empty when the server gives none
    std::optional<QString> motif{};

    // Throws Json::JsonFormatError.
    static PaiementTier fromJson(const QJsonObject &object);

    bool operator==(const PaiementTier &) const = default;
};

} // namespace Kovalu::Models
