/*
 * Reads the sign-in answer, writes it back as JSON under the same keys, and renders it as text for
 * diagnostics.
 */
#include "data/models/token_response.h"

#include "core/json/json.h"
#include "data/models/record_text.h"

namespace Kovalu::Models {

using namespace Json;

TokenResponse TokenResponse::fromJson(const QJsonObject &object)
{
    return {
        .accessToken = requireString(object, "access_token"),
        .role = requireString(object, "role"),
        .boutiqueId = optionalString(object, "boutique_id"),
        .nom = requireString(object, "nom"),
        .email = optionalString(object, "email"),
        .poste = optionalString(object, "poste"),
    };
}

// Holds the access token in clear, so use toString, not this object, for diagnostics.
QJsonObject TokenResponse::toJson() const
{
    return {
        {"access_token", accessToken},
        {"role", role},
        {"boutique_id", orNull(boutiqueId)},
        {"nom", nom},
        {"email", orNull(email)},
        {"poste", orNull(poste)},
    };
}

// The token's value is never passed to RecordText, just its field name, so it cannot reach the
// text. The name and email do appear in it. A new secret field must go through masked as well.
QString TokenResponse::toString() const
{
    return RecordText(QStringLiteral("TokenResponse"))
        .masked(QStringLiteral("accessToken"))
        .field(QStringLiteral("role"), role)
        .field(QStringLiteral("boutiqueId"), boutiqueId)
        .field(QStringLiteral("nom"), nom)
        .field(QStringLiteral("email"), email)
        .field(QStringLiteral("poste"), poste)
        .text();
}

} // namespace Kovalu::Models
