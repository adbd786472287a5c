#pragma once

// The account a signed-in token belongs to: the claim "sub" of its payload, a text or a number.
// The signature is not checked: the value only keys what this device remembers per account (the
// last shop, the cached dashboards).
//   if (const auto compte = compteIdDuJeton(utilisateur.token)) store.saveBoutiqueActive(id, compte);
#include <QString>

#include <optional>

namespace Kovalu::Core {

// Nothing unless the token has exactly three dot-separated parts whose middle one is base64url
// (with or without its "=" padding) of a UTF-8 JSON object holding "sub" as a text or a number (42
// gives "42"). The text comes as it is: callers that build a path from it filter it first.
std::optional<QString> compteIdDuJeton(const QString &jeton);
// The same subject only when it is a text: a user identifier, as the server writes it on records.
std::optional<QString> sujetTexteDuJeton(const QString &jeton);

} // namespace Kovalu::Core
