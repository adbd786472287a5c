#pragma once

// What a shop's receipts and documents carry: header texts that replace the shop profile's when
// not blank, extra header lines, the closing message, the logo and seller flags and the two brand
// colours of PDF documents ("#RRGGBB"). Texts are kept as typed; trimming and the fall-back to the
// profile belong to the readers.
//   const auto reglages = ReceiptConfig::tryDecode(texte).value_or(ReceiptConfig{});
//   const auto sansCouleur = reglages.copyWith(std::nullopt, std::optional<QString>());
#include <QJsonObject>
#include <QString>

#include <optional>

namespace Kovalu::Models {

struct ReceiptConfig {
    static constexpr auto kPiedParDefaut = "Merci pour votre achat !";

    QString nomBoutique{};
    QString adresse{};
    QString telephone{};
    QString entete{};
    QString piedMessage = QString::fromUtf8(kPiedParDefaut);
    bool afficherLogo = true;
    bool afficherVendeur = true;
    std::optional<QString> couleurPrincipale{};
    std::optional<QString> couleurSecondaire{};

    // The local form (camelCase keys). Missing or null texts read as empty, the closing message as
    // its default, missing or null flags as true; a value of another kind throws
    // Json::JsonFormatError.
    static ReceiptConfig fromJson(const QJsonObject &objet);
    // All nine keys, colours null when absent.
    QJsonObject toJson() const;
    // None for no text, an empty one, one that is not a JSON object, or one fromJson refuses.
    static std::optional<ReceiptConfig> tryDecode(const std::optional<QString> &texte);

    // Only the colours change. The outer optional tells "keep" (nullopt) from "set to this",
    // where the inner value may itself be absent to clear the colour.
    ReceiptConfig copyWith(std::optional<std::optional<QString>> principale,
                           std::optional<std::optional<QString>> secondaire) const;

    bool operator==(const ReceiptConfig &) const = default;
};

size_t qHash(const ReceiptConfig &reglages, size_t seed = 0);

} // namespace Kovalu::Models
