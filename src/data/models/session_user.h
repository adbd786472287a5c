#pragma once

// The signed-in user, held by the authentication notifier and read by every feature. Built from
// a TokenResponse after sign-in or from the stored session keys at start; it has no JSON form.
// Copy with a new name after a rename: user.withNom(nom).
#include <optional>

#include <QString>

namespace Kovalu::Models {

struct SessionUser {
    static constexpr auto kRoleOwner = "OWNER";
    static constexpr auto kRoleManager = "MANAGER";
    static constexpr auto kPosteServeur = "SERVEUR";
    static constexpr auto kPosteCuisine = "CUISINE";

    QString token{};
    QString role{};
    QString nom{};
    std::optional<QString> boutiqueId{};
    std::optional<QString> email{};
    // Absent for a cashier; any post, even an empty text, means the user does not cash in.
    std::optional<QString> poste{};

    bool isOwner() const { return role == QLatin1String(kRoleOwner); }
    bool isManager() const { return role == QLatin1String(kRoleManager); }
    bool encaisse() const { return !poste.has_value(); }
    bool estServeur() const { return poste == QLatin1String(kPosteServeur); }
    bool estCuisine() const { return poste == QLatin1String(kPosteCuisine); }

    SessionUser withNom(QString newNom) const;

    // Diagnostic text with the token masked.
    QString toString() const;

    bool operator==(const SessionUser &) const = default;
};

} // namespace Kovalu::Models
