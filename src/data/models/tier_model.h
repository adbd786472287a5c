#pragma once

// A customer or supplier account ("CLIENT" or "FOURNISSEUR") as the tiers calls answer it, and
// the bodies that create an account, change it and record a payment on it.
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct TierModel {
    static constexpr auto kClient = "CLIENT";
    static constexpr auto kFournisseur = "FOURNISSEUR";

    QString id{};
    QString boutiqueId{};
    QString nom{};
    std::optional<QString> telephone{};
    QString typeTiers{};
    double soldeDu = 0;
    int fideliteAchats = 0;
    int fidelitePoints = 0;
    // Only in the answer to a payment: what the server applied, less than sent when less was owed.
    std::optional<double> montantApplique{};

    // Throws Json::JsonFormatError.
    static TierModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const TierModel &) const = default;
};

// Body of POST "/tiers/", for an account created on the device.
struct TierCreateRequest {
    QString id{};
    QString boutiqueId{};
    QString nom{};
    std::optional<QString> telephone{}; // null when none
    QString typeTiers{};
    // Opening balance, sent only when set, as a text with two decimals ("1500.00").
    std::optional<double> soldeInitial{};

    QJsonObject toJson() const;
    bool operator==(const TierCreateRequest &) const = default;
};

// Body of PATCH "/tiers/<id>"; both keys are always written.
struct TierUpdateRequest {
    QString nom{};
    std::optional<QString> telephone{}; // null when the field was left empty

    QJsonObject toJson() const;
    bool operator==(const TierUpdateRequest &) const = default;
};

// Body of POST "/tiers/<id>/paiement". The device identifier lets the server recognise a
// payment it already has.
struct PaiementTierRequest {
    double montant = 0;
    std::optional<QString> motif{};
    std::optional<QString> modePaiement{};
    QString idLocalSmartphone{};
    std::optional<QString> sessionId{}; // key left out outside a cash session

    QJsonObject toJson() const;
    bool operator==(const PaiementTierRequest &) const = default;
};

} // namespace Kovalu::Models
