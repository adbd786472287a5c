#pragma once

// Bodies of the sign-in calls: POST "/auth/login", "/auth/login-pin", "/auth/register" and
// "/auth/oauth/google". Written only; their text forms mask passwords, codes and tokens.
#include <optional>

#include <QJsonObject>
#include <QString>

namespace Kovalu::Models {

struct LoginRequest {
    QString email{};
    QString motDePasse{};

    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const LoginRequest &) const = default;
};

struct LoginPinRequest {
    QString telephone{};
    QString codePin{};

    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const LoginPinRequest &) const = default;
};

struct RegisterRequest {
    QString nom{};
    QString email{};
    QString motDePasse{};
    std::optional<QString> telephone{};      // written as null when absent
    std::optional<QString> codeParrainage{}; // written as null when absent
    std::optional<QString> connuPar{};       // key left out when absent

    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const RegisterRequest &) const = default;
};

struct GoogleTokenRequest {
    QString idToken{};
    std::optional<QString> codeParrainage{}; // written as null when absent

    QJsonObject toJson() const;
    QString toString() const;
    bool operator==(const GoogleTokenRequest &) const = default;
};

} // namespace Kovalu::Models
