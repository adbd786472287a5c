// The account of a signed-in token, read from its "sub" claim.
#include "core/utils/jeton.h"

#include <gtest/gtest.h>

#include <QByteArray>

using Kovalu::Core::compteIdDuJeton;

namespace {

// header.payload.signature with the payload in base64url, padding dropped as tokens do.
QString jeton(const QByteArray &charge, bool avecRembourrage = false)
{
    // This alphabet writes "-" and "_" where standard base64 has "+" and "/". The options also
    // decide padding, which Qt keeps unless told otherwise.
    QByteArray::Base64Options options = QByteArray::Base64UrlEncoding;
    if (!avecRembourrage)
        options |= QByteArray::OmitTrailingEquals;
    // The first and last parts are the same for every token built here, so rows differ only by
    // their payload.
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(charge.toBase64(options)) + QStringLiteral(".c2ln");
}

} // namespace

// The result has three outcomes to keep apart: a text, an empty text when "sub" is "", and no
// value when the claim is missing, has another type or cannot be read.
TEST(CompteIdDuJeton, ReadsATextOrNumberSubAndNothingElse)
{
    const std::optional<QString> rien;
    // Numbers come back as text, 42 as "42" and 4.5 as "4.5", but a boolean, null or object gives
    // nothing. The number of parts is strict: a readable token followed by ".x" is refused. So is
    // a payload using "+" and "/" from the standard alphabet, or any character outside base64url
    // such as "*".
    const std::vector<std::tuple<const char *, QString, std::optional<QString>>> cas = {
        {"sub texte", jeton(R"({"sub":"u-42","exp":1})"), QStringLiteral("u-42")},
        // 14 bytes of payload: two "=" would pad it; one byte short of a multiple of three too.
        {"sans rembourrage", jeton(R"({"sub":"abcd"})"), QStringLiteral("abcd")},
        {"avec rembourrage", jeton(R"({"sub":"abcd"})", true), QStringLiteral("abcd")},
        {"un seul =", jeton(R"({"sub":"abcde"})", true), QStringLiteral("abcde")},
        {"caractères base64url", jeton(R"({"sub":"é?>~"})"), QStringLiteral("é?>~")},
        {"sub vide", jeton(R"({"sub":""})"), QString()},
        {"sub numérique", jeton(R"({"sub":42})"), QStringLiteral("42")},
        {"sub réel", jeton(R"({"sub":4.5})"), QStringLiteral("4.5")},
        {"sub booléen", jeton(R"({"sub":true})"), rien},
        {"sub null", jeton(R"({"sub":null})"), rien},
        {"sub objet", jeton(R"({"sub":{"id":"u"}})"), rien},
        {"sans sub", jeton(R"({"role":"OWNER"})"), rien},
        {"charge tableau", jeton(R"(["u-42"])"), rien},
        {"charge pas JSON", jeton("u-42"), rien},
        {"charge pas UTF-8", jeton(QByteArray::fromHex("7b22737562223a22ff227d")), rien},
        {"deux parties", QStringLiteral("a.b"), rien},
        {"quatre parties", jeton(R"({"sub":"u"})") + QStringLiteral(".x"), rien},
        {"vide", QString(), rien},
        {"base64 standard", QStringLiteral("a.eyJzdWIiOiJ1In0+/.c"), rien},
        {"caractère interdit", QStringLiteral("a.eyJzdWIiOiJ1In0*.c"), rien},
    };
    // The row's name is printed on failure because several rows expect the same empty result.
    for (const auto &[nom, texte, attendu] : cas)
        EXPECT_EQ(compteIdDuJeton(texte), attendu) << nom;
}
