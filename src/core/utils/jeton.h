#pragma once

// The account a signed-in token belongs to: the text claim "sub" of its payload. The signature is
// not checked: the value only keys what this device remembers per account (the last shop).
//   if (const auto compte = compteIdDuJeton(utilisateur.token)) store.saveBoutiqueActive(id, compte);
#include <QString>

#include <optional>

namespace Kovalu::Core {

// Nothing unless the token has exactly three dot-separated parts whose middle one is base64url
// (with or without its "=" padding) of a UTF-8 JSON object holding "sub" as a text.
std::optional<QString> compteIdDuJeton(const QString &jeton);

} // namespace Kovalu::Core
