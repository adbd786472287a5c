#pragma once

// The answer of every sign-in call: the access token and who signed in. Every present key must
// be a JSON string; "boutique_id", "email" and "poste" may be null or missing.
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct TokenResponse {
    QString accessToken{};
    QString role{};
    std::optional<QString> boutiqueId{};
    QString nom{};
    std::optional<QString> email{};
    std::optional<QString> poste{};

    // Throws Json::JsonFormatError.
    static TokenResponse fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
    // Diagnostic text with the token masked.
    QString toString() const;

    bool operator==(const TokenResponse &) const = default;
};

} // namespace Kovalu::Models
