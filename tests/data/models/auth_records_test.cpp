// The signed-in user and the sign-in bodies and answer.
#include "core/json/json_format_error.h"
#include "data/models/auth_requests.h"
#include "data/models/session_user.h"
#include "data/models/token_response.h"

#include <gtest/gtest.h>

#include "support/json_test_helpers.h"

namespace {

using namespace Kovalu::Models;
using Kovalu::Testing::object;

TEST(SessionUser, DerivedRolesAndPosts)
{
    struct Case {
        QString role;
        std::optional<QString> poste;
        bool owner, manager, encaisse, serveur, cuisine;
    };
    // Roles match by exact case, so "manager" gets no rights. The post counts only together with
    // the MANAGER role: ADMIN with "CAISSE" cannot cash in. An owner cashes in without a post,
    // whereas a manager whose post is an empty string gets none of the three post-based answers.
    const Case cases[] = {
        {"OWNER", std::nullopt, true, false, true, false, false},
        {"MANAGER", QStringLiteral("SERVEUR"), false, true, false, true, false},
        {"MANAGER", QStringLiteral("CUISINE"), false, true, false, false, true},
        {"MANAGER", QString(), false, true, false, false, false},
        {"manager", QStringLiteral("serveur"), false, false, false, false, false},
        {"ADMIN", QStringLiteral("CAISSE"), false, false, false, false, false},
    };
    for (const Case &c : cases) {
        // The designated initialisers leave the shop and e-mail at their defaults, so the five
        // answers depend on role and post alone.
        const SessionUser user{.token = "t", .role = c.role, .nom = "Awa", .poste = c.poste};
        EXPECT_EQ(user.isOwner(), c.owner) << c.role.toStdString();
        EXPECT_EQ(user.isManager(), c.manager) << c.role.toStdString();
        EXPECT_EQ(user.encaisse(), c.encaisse) << c.poste.value_or("none").toStdString();
        EXPECT_EQ(user.estServeur(), c.serveur);
        EXPECT_EQ(user.estCuisine(), c.cuisine);
    }
}

TEST(SessionUser, CopyWithNewNameAndMaskedText)
{
    const SessionUser user{.token = "secret-jwt", .role = "OWNER", .nom = "Awa", .boutiqueId = "b1",
                           .email = "awa@example.ci"};
    EXPECT_EQ(user, SessionUser(user));
    const SessionUser renamed = user.withNom(QStringLiteral("Awa Koné"));
    EXPECT_EQ(renamed.nom, QStringLiteral("Awa Koné"));
    // Renaming back has to restore equality, which shows that withNom() carries the other fields
    // over, token included, and that the source object was not changed.
    EXPECT_EQ(renamed.withNom(QStringLiteral("Awa")), user);
    EXPECT_NE(renamed, user);
    // The token is masked, whereas an absent post is printed as null and not left out.
    EXPECT_EQ(user.toString(), QStringLiteral("SessionUser(token: ***, role: OWNER, nom: Awa, boutiqueId: b1, "
                                              "email: awa@example.ci, poste: null)"));
}

TEST(SignInBodies, NullsAndLeftOutKeys)
{
    // Objects are compared as a whole: key order does not matter, but an extra or missing key
    // fails the test.
    EXPECT_EQ((LoginRequest{.email = "a@b.ci", .motDePasse = "pw"}.toJson()),
              object(R"({"email": "a@b.ci", "mot_de_passe": "pw"})"));
    EXPECT_EQ((LoginPinRequest{.telephone = "0102030405", .codePin = "1234"}.toJson()),
              object(R"({"telephone": "0102030405", "code_pin": "1234"})"));
    // Unset optional fields are not treated alike: telephone and code_parrainage are sent as null,
    // while connu_par is left out until it has a value, as the next case shows.
    EXPECT_EQ((RegisterRequest{.nom = "Awa", .email = "a@b.ci", .motDePasse = "pw"}.toJson()),
              object(R"({"nom": "Awa", "email": "a@b.ci", "mot_de_passe": "pw", "telephone": null,
                         "code_parrainage": null})"));
    EXPECT_EQ((RegisterRequest{.nom = "Awa", .email = "a@b.ci", .motDePasse = "pw", .telephone = "0708091011",
                               .codeParrainage = "KOV12", .connuPar = "Facebook"}
                   .toJson()),
              object(R"({"nom": "Awa", "email": "a@b.ci", "mot_de_passe": "pw", "telephone": "0708091011",
                         "code_parrainage": "KOV12", "connu_par": "Facebook"})"));
    EXPECT_EQ(GoogleTokenRequest{.idToken = "gtok"}.toJson(),
              object(R"({"id_token": "gtok", "code_parrainage": null})"));
}

TEST(SignInBodies, TextFormsHideSecrets)
{
    // One marker stands in for the password, PIN and both tokens, so a single loop can look for
    // leaks in all five text forms.
    const QString texts[] = {
        LoginRequest{.email = "a@b.ci", .motDePasse = "hunter2"}.toString(),
        LoginPinRequest{.telephone = "0102030405", .codePin = "hunter2"}.toString(),
        RegisterRequest{.nom = "Awa", .email = "a@b.ci", .motDePasse = "hunter2"}.toString(),
        GoogleTokenRequest{.idToken = "hunter2"}.toString(),
        TokenResponse{.accessToken = "hunter2", .role = "OWNER", .nom = "Awa"}.toString(),
    };
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(QStringLiteral("hunter2"))) << text.toStdString();
        // The mask must be visible too, so a text form that simply dropped the secret field would
        // also fail.
        EXPECT_TRUE(text.contains(QStringLiteral("***"))) << text.toStdString();
    }
    EXPECT_EQ(texts[0], QStringLiteral("LoginRequest(email: a@b.ci, motDePasse: ***)"));
}

TEST(TokenResponse, ReadsOptionalKeysAndRoundTrips)
{
    const auto full = object(R"({"access_token": "jwt", "role": "MANAGER", "boutique_id": "b1", "nom": "Awa",
                                 "email": "a@b.ci", "poste": "SERVEUR"})");
    const TokenResponse read = TokenResponse::fromJson(full);
    EXPECT_EQ(read, (TokenResponse{.accessToken = "jwt", .role = "MANAGER", .boutiqueId = "b1", .nom = "Awa",
                                   .email = "a@b.ci", .poste = "SERVEUR"}));
    // With all six keys filled in, writing gives back exactly the object that was read.
    EXPECT_EQ(read.toJson(), full);

    // A null boutique_id, an absent one and an unknown extra key must all lead to the same record.
    const TokenResponse withNull = TokenResponse::fromJson(
        object(R"({"access_token": "jwt", "role": "OWNER", "boutique_id": null, "nom": "Awa", "extra": 1})"));
    const TokenResponse missing =
        TokenResponse::fromJson(object(R"({"access_token": "jwt", "role": "OWNER", "nom": "Awa"})"));
    EXPECT_EQ(withNull, missing);
    EXPECT_FALSE(missing.boutiqueId.has_value());
    // Absent optional fields are written as explicit nulls, so the output has more keys than the
    // input it came from.
    EXPECT_EQ(missing.toJson(), object(R"({"access_token": "jwt", "role": "OWNER", "boutique_id": null,
                                            "nom": "Awa", "email": null, "poste": null})"));
}

TEST(TokenResponse, RefusesMissingNullAndWrongTypes)
{
    // The required keys are access_token, role and nom. The last two rows show that an optional
    // key may be absent or null but not of another type: a numeric boutique_id is refused, not
    // converted to text.
    const char *bad[] = {
        R"({"role": "OWNER", "nom": "Awa"})",
        R"({"access_token": null, "role": "OWNER", "nom": "Awa"})",
        R"({"access_token": "jwt", "role": "OWNER"})",
        R"({"access_token": "jwt", "role": 1, "nom": "Awa"})",
        R"({"access_token": "jwt", "role": "OWNER", "nom": "Awa", "boutique_id": 12})",
        R"({"access_token": "jwt", "role": "OWNER", "nom": "Awa", "poste": false})",
    };
    for (const char *json : bad) {
        // The row's JSON is streamed so that a failure tells which of the inputs was wrongly
        // accepted.
        EXPECT_THROW(TokenResponse::fromJson(object(json)), Kovalu::Json::JsonFormatError) << json;
    }
}

} // namespace
