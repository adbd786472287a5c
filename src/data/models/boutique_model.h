#pragma once

// A shop as the shop calls describe it: identity, trade and enabled features, logo, creation
// date and loyalty settings. The loyalty defaults below apply both to a missing or null key and
// to a record built in code without them.
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Kovalu::Models {

struct BoutiqueModel {
    static constexpr auto kFideliteAucun = "AUCUN";
    static constexpr auto kFideliteCarte = "CARTE";
    static constexpr auto kFidelitePoints = "POINTS";

    QString id{};
    QString nom{};
    QString proprietaireId{};
    std::optional<QString> adresse{};
    std::optional<QString> telephone{};
    std::optional<QString> typeCommerce{};
    std::optional<QString> metier{};
    // Absent means the trade's default features; an empty list means no optional feature.
    std::optional<QStringList> fonctions{};
    std::optional<QString> logoUrl{};
    QDateTime dateCreation{};
    QString fideliteMode = QString::fromLatin1(kFideliteAucun);
    int fideliteCarteSeuil = 10;
    double fideliteCarteMontantMin = 1000;
    double fideliteCarteRecompense = 1000;
    double fidelitePointsTranche = 1000;
    double fidelitePointValeur = 10;

    // Throws Json::JsonFormatError.
    static BoutiqueModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const BoutiqueModel &) const = default;
};

} // namespace Kovalu::Models
