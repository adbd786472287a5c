/*
 * Builds the JSON bodies of the sign-in and registration calls, and a text form of each one. The
 * JSON carries the real secrets, while the text form replaces them with a mask, so the two must
 * not be swapped. Absent optional values are written as null, except one registration key that is
 * left out.
 */
#include "data/models/auth_requests.h"

#include "core/json/json.h"
#include "data/models/record_text.h"

namespace Kovalu::Models {

using Json::orNull;

QJsonObject LoginRequest::toJson() const
{
    return {{"email", email}, {"mot_de_passe", motDePasse}};
}

QString LoginRequest::toString() const
{
    // masked() is given the field name alone, so the password itself never reaches the text
    // builder. A new secret field should be added the same way, not with field().
    return RecordText(QStringLiteral("LoginRequest"))
        .field(QStringLiteral("email"), email)
        .masked(QStringLiteral("motDePasse"))
        .text();
}

QJsonObject LoginPinRequest::toJson() const
{
    return {{"telephone", telephone}, {"code_pin", codePin}};
}

QString LoginPinRequest::toString() const
{
    return RecordText(QStringLiteral("LoginPinRequest"))
        .field(QStringLiteral("telephone"), telephone)
        .masked(QStringLiteral("codePin"))
        .text();
}

QJsonObject RegisterRequest::toJson() const
{
    QJsonObject object{
        {"nom", nom},
        {"email", email},
        {"mot_de_passe", motDePasse},
        {"telephone", orNull(telephone)},
        {"code_parrainage", orNull(codeParrainage)},
    };
    // Added after the initializer list because a list entry would always write the key. With
    // connuPar absent the object has five keys, with it six.
    Json::insertIfSet(object, "connu_par", connuPar);
    return object;
}

QString RegisterRequest::toString() const
{
    return RecordText(QStringLiteral("RegisterRequest"))
        .field(QStringLiteral("nom"), nom)
        .field(QStringLiteral("email"), email)
        .masked(QStringLiteral("motDePasse"))
        .field(QStringLiteral("telephone"), telephone)
        .field(QStringLiteral("codeParrainage"), codeParrainage)
        .field(QStringLiteral("connuPar"), connuPar)
        .text();
}

QJsonObject GoogleTokenRequest::toJson() const
{
    return {{"id_token", idToken}, {"code_parrainage", orNull(codeParrainage)}};
}

QString GoogleTokenRequest::toString() const
{
    // The identity token grants access by itself, so it is masked like a password.
    return RecordText(QStringLiteral("GoogleTokenRequest"))
        .masked(QStringLiteral("idToken"))
        .field(QStringLiteral("codeParrainage"), codeParrainage)
        .text();
}

} // namespace Kovalu::Models
