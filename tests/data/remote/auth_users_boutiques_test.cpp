/*
 * Runs the sign-in, user and shop clients against canned HTTP answers and checks both directions:
 * the JSON body that goes out, and the value or exception that comes back. A test registers an
 * answer for a method and path, awaits the client call, then looks at the recorded request. Tests
 * that make several calls clear the recorded requests in between, so that the request examined
 * belongs to the latest call; the registered answers survive that clearing. The user tests also
 * watch a fake secure storage, because a renewed access token has to end up there.
 */
#include "remote_fixture.h"

#include "core/errors/server_error.h"
#include "core/json/json_format_error.h"
#include "core/storage/secure_storage_service.h"
#include "data/remote/auth_api.h"
#include "data/remote/boutiques_api.h"
#include "data/remote/users_api.h"
#include "support/fake_secure_storage.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

const QJsonObject kJeton{{"access_token", "jwt.a.b"}, {"role", "OWNER"}, {"nom", "Awa"}, {"boutique_id", "b1"}};
// Holds just "id", "nom" and "role", so a test that reads it also shows what the missing fields
// default to. Tests add or replace single keys on a copy.
const QJsonObject kProfil{{"id", "u1"}, {"nom", "Awa"}, {"role", "MANAGER"}};
const QJsonObject kBoutique{{"id", "b1"}, {"nom", "Chez Awa"}, {"proprietaire_id", "u0"},
                            {"date_creation", "2025-01-02T10:00:00Z"}};

class AuthApiTest : public Testing::RemoteTest {
protected:
    AuthApi auth{http};
};

TEST_F(AuthApiTest, SignInCallsPostTheirBodiesAndReadTheToken)
{
    // A row stores a function that makes the call, not a started task, so the loop can register
    // the answer before the request leaves.
    struct Cas {
        const char *chemin;
        std::function<QCoro::Task<Models::TokenResponse>(const AuthApi &)> appel;
        QJsonObject attendu;
    };
    // The parameters are mostly plain strings, so swapped arguments would still compile; the
    // distinct values in each row expose a mix-up. For example recupererCodePin takes the one-time
    // code, the new PIN and then the telephone. The Google and e-mail registrations send an
    // optional value that was not given as an explicit null, unlike registerTelephone, which drops
    // the key.
    const QList<Cas> cas{
        {"/auth/login", [](const AuthApi &a) { return a.login({.email = "a@b.ci", .motDePasse = "s3cret"}); },
         {{"email", "a@b.ci"}, {"mot_de_passe", "s3cret"}}},
        {"/auth/login-pin", [](const AuthApi &a) { return a.loginPin({.telephone = "0701020304", .codePin = "1234"}); },
         {{"telephone", "0701020304"}, {"code_pin", "1234"}}},
        {"/auth/oauth/google", [](const AuthApi &a) { return a.loginGoogle("google-id"); },
         {{"id_token", "google-id"}, {"code_parrainage", QJsonValue::Null}}},
        {"/auth/register", [](const AuthApi &a) { return a.register_({.nom = "Awa", .email = "a@b.ci", .motDePasse = "pw"}); },
         {{"nom", "Awa"}, {"email", "a@b.ci"}, {"mot_de_passe", "pw"}, {"telephone", QJsonValue::Null},
          {"code_parrainage", QJsonValue::Null}}},
        {"/auth/telephone/recuperer", [](const AuthApi &a) { return a.recupererCodePin("999999", "4321", "0701020304"); },
         {{"telephone", "0701020304"}, {"code_otp", "999999"}, {"nouveau_code_pin", "4321"}}},
        {"/auth/reinitialiser-mot-de-passe",
         [](const AuthApi &a) { return a.reinitialiserMotDePasse("123456", "a@b.ci", "neuf"); },
         {{"email", "a@b.ci"}, {"code", "123456"}, {"nouveau_mot_de_passe", "neuf"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.chemin);
        // Forgets the previous row's request, so the checks below concern this row alone.
        server.clearRequests();
        repond("POST", c.chemin, kJeton);
        const Models::TokenResponse jeton = await(c.appel(auth));
        EXPECT_EQ(jeton.accessToken, "jwt.a.b");
        EXPECT_EQ(jeton.boutiqueId, "b1");
        EXPECT_EQ(seule().method, "POST");
        EXPECT_EQ(corps(), c.attendu);
    }
}

// An empty string counts as not given here: typeCommerce and codeParrainage are passed as "" and
// produce no key, just like codeOtp and connuPar, which are not set at all. The second call fills
// all eight fields and expects all eight keys.
TEST_F(AuthApiTest, RegisterTelephoneLeavesOutWhatIsNotGiven)
{
    repond("POST", "/auth/register-telephone", kJeton);
    await(auth.registerTelephone({.telephone = "0701020304", .nom = "Awa", .nomBoutique = "Chez Awa",
                                  .typeCommerce = "", .codePin = "1234", .codeParrainage = ""}));
    EXPECT_EQ(corps(), (QJsonObject{{"telephone", "0701020304"}, {"nom", "Awa"}, {"nom_boutique", "Chez Awa"},
                                    {"code_pin", "1234"}}));

    // Only the recorded request is dropped; the answer registered at the start of the test serves
    // the second call too.
    server.clearRequests();
    await(auth.registerTelephone({.telephone = "07", .codeOtp = "111", .nom = "A", .nomBoutique = "B",
                                  .typeCommerce = "RESTAURANT", .codePin = "1", .codeParrainage = "P1",
                                  .connuPar = "radio"}));
    EXPECT_EQ(corps(), (QJsonObject{{"telephone", "07"}, {"code_otp", "111"}, {"nom", "A"}, {"nom_boutique", "B"},
                                    {"type_commerce", "RESTAURANT"}, {"code_pin", "1"}, {"code_parrainage", "P1"},
                                    {"connu_par", "radio"}}));
}

// Reading is strict about the value but does not throw: the string "true" and the number 1 both
// give false, as does a missing key. This differs from the user profile, where a wrongly typed
// flag is a reading error.
TEST_F(AuthApiTest, TelephoneOptionsAreOnOnlyForJsonTrue)
{
    const QList<std::pair<QJsonObject, OptionsTelephone>> cas{
        {{{"verification", true}, {"code_oublie", true}}, {true, true}},
        {{{"verification", "true"}, {"code_oublie", 1}}, {false, false}},
        {{}, {false, false}},
    };
    for (const auto &[reponse, attendu] : cas) {
        repond("GET", "/auth/telephone/options", reponse);
        EXPECT_EQ(await(auth.optionsTelephone()), attendu);
    }
    // An empty answer has no keys to read and gives both options off instead of failing.
    repondVide("GET", "/auth/telephone/options");
    EXPECT_EQ(await(auth.optionsTelephone()), (OptionsTelephone{false, false}));
}

// The first request gets an empty answer and the second an unrelated object; both calls have to
// complete without trying to read either. The purpose constant is checked by its text on the wire,
// "recuperation".
TEST_F(AuthApiTest, CodeRequestsIgnoreTheAnswer)
{
    repondVide("POST", "/auth/telephone/demander-code");
    await(auth.demanderCodeTelephone("0701020304", AuthApi::kButRecuperation));
    EXPECT_EQ(corps(), (QJsonObject{{"telephone", "0701020304"}, {"but", "recuperation"}}));

    server.clearRequests();
    repond("POST", "/auth/mot-de-passe-oublie", QJsonObject{{"ok", true}});
    await(auth.demanderCodeMotDePasse("a@b.ci"));
    EXPECT_EQ(corps(), (QJsonObject{{"email", "a@b.ci"}}));
}

// The client does not translate the failure itself: the caller receives the HTTP error with its
// status and body, and can pass it to mapDioError. That mapping turns the 401 into the
// Unauthorized kind and takes its message from "detail".
TEST_F(AuthApiTest, RefusalReachesTheCallerRawAndMapsToTheServerText)
{
    repond("POST", "/auth/login-pin", QJsonObject{{"detail", "Code incorrect"}}, 401);
    // The exception is caught by hand because its content is checked too; FAIL covers the case
    // where nothing is thrown.
    try {
        await(auth.loginPin({.telephone = "07", .codePin = "0000"}));
        FAIL() << "no failure";
    } catch (const Http::Error &echec) {
        EXPECT_EQ(echec.status(), 401);
        EXPECT_EQ(echec.json().toObject().value("detail").toString(), "Code incorrect");
        const Core::AppException mappee = Core::mapDioError(echec);
        EXPECT_EQ(mappee.kind(), Core::AppException::Kind::Unauthorized);
        EXPECT_EQ(mappee.message(), "Code incorrect");
    }
}

// Here the request itself succeeds but the answer cannot be used, so the error is a
// JsonFormatError and not an Http::Error. An object without "access_token" and an empty answer are
// treated alike.
TEST_F(AuthApiTest, AnswerWithoutTokenFailsAsAReadingError)
{
    repond("POST", "/auth/login", QJsonObject{{"role", "OWNER"}, {"nom", "Awa"}});
    EXPECT_THROW(await(auth.login({.email = "a", .motDePasse = "b"})), Kovalu::Json::JsonFormatError);
    repondVide("POST", "/auth/login");
    EXPECT_THROW(await(auth.login({.email = "a", .motDePasse = "b"})), Kovalu::Json::JsonFormatError);
}

// The service under test wraps the fake storage, so tests can seed and inspect the raw values
// behind it. The declaration order matters: members are initialised from top to bottom, and
// service needs stockage just as users needs service.
class UsersApiTest : public Testing::RemoteTest {
protected:
    std::shared_ptr<Testing::FakeSecureStorage> stockage = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Core::SecureStorageService> service = std::make_shared<Core::SecureStorageService>(stockage);
    UsersApi users{http, service};
    const QString kJwt = QString::fromLatin1(Core::SecureStorageService::kJwt);
};

// Missing optional fields fall back to false or an empty list, whereas a field that is present
// with the wrong type throws.
TEST_F(UsersApiTest, ProfileReadsLenientlyAndRefusesBadTypes)
{
    repond("GET", "/users/me", kProfil);
    const UserProfile profil = await(users.getMyProfile());
    EXPECT_FALSE(profil.aUnCodePin);
    EXPECT_FALSE(profil.aUnMotDePasse);
    EXPECT_TRUE(profil.boutiques.isEmpty());
    EXPECT_FALSE(profil.isOwner());

    QJsonObject complet = kProfil;
    complet.insert("role", "OWNER");
    complet.insert("a_un_code_pin", true);
    complet.insert("boutiques", QJsonArray{"b1", "b2"});
    // A null "actif" is accepted like a missing one; the text "oui" in the loop below is not.
    complet.insert("actif", QJsonValue::Null);
    const UserProfile proprietaire = UserProfile::fromJson(complet);
    EXPECT_TRUE(proprietaire.isOwner());
    EXPECT_TRUE(proprietaire.aUnCodePin);
    EXPECT_EQ(proprietaire.boutiques, (QStringList{"b1", "b2"}));

    // One bad element is enough to refuse the whole profile: the list holding the number 1 fails
    // although it is an array. A null "id" fails too, since the identifier is required.
    for (const auto &[cle, valeur] : QList<std::pair<QString, QJsonValue>>{
             {"actif", "oui"}, {"boutiques", QJsonArray{1}}, {"nom", 5}, {"id", QJsonValue::Null}}) {
        QJsonObject mauvais = kProfil;
        mauvais.insert(cle, valeur);
        EXPECT_THROW(UserProfile::fromJson(mauvais), Kovalu::Json::JsonFormatError) << cle.toStdString();
    }
}

// The storage is read as soon as the awaited call returns, so the save has to be finished by then
// and not left running in the background.
TEST_F(UsersApiTest, RenewedTokenIsSavedBeforeTheCallReturns)
{
    struct Cas {
        QJsonValue reponse;
        QString jetonGarde;
    };
    QJsonObject avecJeton = kProfil;
    avecJeton.insert("access_token", "nouveau");
    QJsonObject jetonVide = kProfil;
    jetonVide.insert("access_token", "");
    QJsonObject jetonNombre = kProfil;
    jetonNombre.insert("access_token", 12);
    // Only a non-empty string replaces the stored token. An empty string, the number 12 and a
    // missing key all keep "ancien", and none of them prevents the profile from being read.
    for (const auto &[reponse, garde] : QList<std::pair<QJsonObject, QString>>{
             {avecJeton, "nouveau"}, {jetonVide, "ancien"}, {jetonNombre, "ancien"}, {kProfil, "ancien"}}) {
        // Puts the old token back for each row; otherwise the "nouveau" saved by the first row
        // would still be there in the next ones.
        stockage->values.insert(kJwt, "ancien");
        server.clearRequests();
        repond("PATCH", "/users/me", reponse);
        const UserProfile profil = await(users.updateMyProfile({.nom = "Awa", .telephone = "0701"}));
        EXPECT_EQ(profil.id, "u1");
        EXPECT_EQ(stockage->values.value(kJwt), garde);
        EXPECT_EQ(corps(), (QJsonObject{{"nom", "Awa"}, {"telephone", "0701"}}));
    }

    stockage->values.insert(kJwt, "ancien");
    server.clearRequests();
    // The answer to a PIN change needs no profile, just the token.
    repond("PUT", "/users/me/pin", QJsonObject{{"access_token", "apres-pin"}});
    await(users.changePin("4321", "1234"));
    EXPECT_EQ(stockage->values.value(kJwt), "apres-pin");
    EXPECT_EQ(corps(), (QJsonObject{{"code_pin", "4321"}, {"code_pin_actuel", "1234"}}));

    // An empty answer is a success without renewal, so the token saved by the previous change
    // stays. The current PIN is passed as nullopt here and its key is left out, while the password
    // given as third argument is sent as "mot_de_passe_actuel".
    server.clearRequests();
    repondVide("PUT", "/users/me/pin");
    await(users.changePin("5555", std::nullopt, "motdepasse"));
    EXPECT_EQ(stockage->values.value(kJwt), "apres-pin");
    EXPECT_EQ(corps(), (QJsonObject{{"code_pin", "5555"}, {"mot_de_passe_actuel", "motdepasse"}}));
}

TEST_F(UsersApiTest, TheNextRequestCarriesTheRenewedToken)
{
    // Over the store the shared client reads its bearer token from, as in the application.
    const UsersApi partage(http, store);
    QJsonObject avecJeton = kProfil;
    avecJeton.insert("access_token", "apres-profil");
    repond("PATCH", "/users/me", avecJeton);
    repond("PUT", "/users/me/pin", QJsonObject{{"access_token", "apres-pin"}});
    repond("GET", "/users/me", kProfil);
    // These lambdas are coroutines that use their captures after being called, and the captures
    // live in the closure, not in the coroutine. The list keeps the closures alive until each
    // await has ended; a temporary lambda destroyed earlier would leave the coroutine with
    // dangling captures.
    const QList<std::pair<std::function<QCoro::Task<void>()>, QString>> cas{
        {[&]() -> QCoro::Task<void> {
             auto appel = partage.updateMyProfile({.nom = "Awa"});
             co_await std::move(appel);
         },
         "apres-profil"},
        {[&]() -> QCoro::Task<void> {
             auto appel = partage.changePin("4321", "1234");
             co_await std::move(appel);
         },
         "apres-pin"},
    };
    for (const auto &[changer, jeton] : cas) {
        SCOPED_TRACE(jeton.toStdString());
        // Starts each row from "ancien", since the previous row has left its own renewed token in
        // the store.
        await(connecter("ancien"));
        server.clearRequests();
        await(changer());
        // Request 0 is the change itself, which still carries the old token because the new one
        // arrives in its answer. Request 1 is the profile read that follows.
        EXPECT_EQ(server.requests().value(0).header("Authorization"), "Bearer ancien");
        await(partage.getMyProfile());
        EXPECT_EQ(server.requests().value(1).header("Authorization"), "Bearer " + jeton);
    }
}

// The refusal carries an "access_token" on purpose: with status 400 it must not be saved, so
// "ancien" remains.
TEST_F(UsersApiTest, FailedChangeKeepsTheTokenAndReachesTheCallerRaw)
{
    stockage->values.insert(kJwt, "ancien");
    repond("PUT", "/users/me/pin", QJsonObject{{"detail", "Code actuel incorrect"}, {"access_token", "x"}}, 400);
    EXPECT_THROW(await(users.changePin("1", "2")), Http::Error);
    EXPECT_EQ(stockage->values.value(kJwt), "ancien");
}

// Creation adds the role "MANAGER" by itself and drops an empty e-mail. An update sends just the
// fields that are set, and there an empty string counts as set: poste "" goes out as "", which
// differs from leaving poste alone.
TEST_F(UsersApiTest, StaffAccountBodies)
{
    repond("POST", "/users/", kProfil);
    await(users.createUtilisateur({.codePin = "1234", .email = "", .nom = "Koffi", .telephone = "0501"}));
    EXPECT_EQ(corps(), (QJsonObject{{"nom", "Koffi"}, {"telephone", "0501"}, {"code_pin", "1234"}, {"role", "MANAGER"}}));

    server.clearRequests();
    await(users.createUtilisateur(
        {.boutiqueId = "b1", .codePin = "1", .email = "k@b.ci", .nom = "K", .poste = "SERVEUR", .telephone = "05"}));
    EXPECT_EQ(corps(), (QJsonObject{{"nom", "K"}, {"telephone", "05"}, {"code_pin", "1"}, {"role", "MANAGER"},
                                    {"email", "k@b.ci"}, {"boutique_id", "b1"}, {"poste", "SERVEUR"}}));

    const QList<std::pair<UtilisateurUpdate, QJsonObject>> modifications{
        {{.nom = "Koffi"}, {{"nom", "Koffi"}}},
        {{.poste = ""}, {{"poste", ""}}},
        {{.boutiques = QStringList{"b1", "b2"}, .codePin = "9999"},
         {{"boutiques", QJsonArray{"b1", "b2"}}, {"code_pin", "9999"}}},
    };
    for (const auto &[modification, attendu] : modifications) {
        server.clearRequests();
        // The identifier holds a space, a slash and a question mark, and has to arrive whole in
        // the path. Unescaped, "?y" would be taken for the query string and the path would end at
        // "x".
        repond("PATCH", "/users/u 1/x?y", kProfil);
        await(users.updateUtilisateur("u 1/x?y", modification));
        EXPECT_EQ(seule().path, api("/users/u 1/x?y"));
        EXPECT_EQ(corps(), attendu);
    }
}

TEST_F(UsersApiTest, ListAndDelete)
{
    repond("GET", "/users/", QJsonArray{kProfil, kProfil});
    EXPECT_EQ(await(users.listUtilisateurs()).size(), 2);
    // Without a shop the parameter is absent from the query, not present and empty.
    EXPECT_FALSE(seule().query.hasQueryItem("boutique_id"));
    server.clearRequests();
    await(users.listUtilisateurs("b1"));
    EXPECT_EQ(seule().query.queryItemValue("boutique_id"), "b1");

    server.clearRequests();
    repondVide("DELETE", "/users/u1");
    await(users.deleteUtilisateur("u1"));
    EXPECT_EQ(seule().method, "DELETE");
}

// With a null storage service the renewed token in the answer is dropped, and the profile is still
// returned.
TEST_F(UsersApiTest, WithoutStorageTheTokenIsNotKept)
{
    UsersApi sansStockage(http, nullptr);
    QJsonObject avecJeton = kProfil;
    avecJeton.insert("access_token", "nouveau");
    repond("PATCH", "/users/me", avecJeton);
    EXPECT_EQ(await(sansStockage.updateMyProfile({.nom = "A"})).id, "u1");
}

class BoutiquesApiTest : public Testing::RemoteTest {
protected:
    BoutiquesApi boutiques{http};
};

// Empty and unset are not treated alike for every field: on creation an empty adresse is dropped,
// but an empty metier is sent as "", and only an unset metier disappears, as in the second call.
// An update sends an empty telephone.
TEST_F(BoutiquesApiTest, CreateAndUpdateBodies)
{
    repond("POST", "/boutiques/", kBoutique);
    await(boutiques.createBoutique({.adresse = "", .metier = "", .nom = "Chez Awa"}));
    EXPECT_EQ(corps(), (QJsonObject{{"nom", "Chez Awa"}, {"metier", ""}}));

    server.clearRequests();
    await(boutiques.createBoutique(
        {.adresse = "Cocody", .nom = "B", .telephone = "0701", .typeCommerce = "SUPERETTE"}));
    EXPECT_EQ(corps(), (QJsonObject{{"nom", "B"}, {"adresse", "Cocody"}, {"telephone", "0701"},
                                    {"type_commerce", "SUPERETTE"}}));

    server.clearRequests();
    repond("PATCH", "/boutiques/b1", kBoutique);
    await(boutiques.updateBoutique("b1", {.telephone = "", .logoUrl = "/media/l.png"}));
    EXPECT_EQ(corps(), (QJsonObject{{"telephone", ""}, {"logo_url", "/media/l.png"}}));
}

TEST_F(BoutiquesApiTest, ActivityLoyaltyAndFeatures)
{
    repond("PUT", "/boutiques/b1/activite", kBoutique);
    await(boutiques.changerActivite("b1", {"CREDIT", "DEVIS"}, "BOUTIQUE"));
    EXPECT_EQ(corps(), (QJsonObject{{"metier", "BOUTIQUE"}, {"fonctions", QJsonArray{"CREDIT", "DEVIS"}}}));

    server.clearRequests();
    repond("PUT", "/boutiques/b1/fidelite", kBoutique);
    // Amounts travel as text with two decimals, so 12.5 becomes "12.50" and 1000 becomes
    // "1000.00". The card threshold is a count and stays the JSON number 10.
    await(boutiques.configurerFidelite("b1", {.mode = "CARTE", .carteSeuil = 10, .carteMontantMin = 1000,
                                              .carteRecompense = 500, .pointsTranche = 1000, .pointValeur = 12.5}));
    EXPECT_EQ(corps(), (QJsonObject{{"fidelite_mode", "CARTE"}, {"fidelite_carte_seuil", 10},
                                    {"fidelite_carte_montant_min", "1000.00"}, {"fidelite_carte_recompense", "500.00"},
                                    {"fidelite_points_tranche", "1000.00"}, {"fidelite_point_valeur", "12.50"}}));

    repond("GET", "/boutiques/b1/fonctions-utilisees", QJsonArray{"CREDIT"});
    EXPECT_EQ(await(boutiques.fonctionsUtilisees("b1")), QStringList{"CREDIT"});
    // Registering the same method and path again replaces the earlier answer. A single entry that
    // is not text, here 3, fails the whole list.
    repond("GET", "/boutiques/b1/fonctions-utilisees", QJsonArray{"CREDIT", 3});
    EXPECT_THROW(await(boutiques.fonctionsUtilisees("b1")), Kovalu::Json::JsonFormatError);
}

TEST_F(BoutiquesApiTest, DeletionAnswer)
{
    // Only the mode "VIDEE" sets the flag; another mode or no mode at all gives false and is not
    // an error.
    const QList<std::pair<QJsonValue, bool>> modes{{"VIDEE", true}, {"SUPPRIMEE", false}, {QJsonValue::Undefined, false}};
    for (const auto &[mode, videe] : modes) {
        QJsonObject reponse{{"boutique_id", "b2"}, {"access_token", "t2"}};
        if (!mode.isUndefined()) {
            reponse.insert("mode", mode);
        }
        server.clearRequests();
        repond("POST", "/boutiques/b1/supprimer", reponse);
        const SuppressionBoutique resultat = await(boutiques.supprimerBoutique("b1", "SUPPRIMER", "1234"));
        EXPECT_EQ(resultat, (SuppressionBoutique{"b2", "t2", videe}));
        EXPECT_EQ(corps(), (QJsonObject{{"confirmation", "SUPPRIMER"}, {"code_pin", "1234"}}));
    }
    // The new token is required in the answer, unlike the mode. The last case shows that a refusal
    // from the server comes through as the HTTP error, distinct from an unreadable answer.
    repond("POST", "/boutiques/b1/supprimer", QJsonObject{{"boutique_id", "b2"}});
    EXPECT_THROW(await(boutiques.supprimerBoutique("b1", "x")), Kovalu::Json::JsonFormatError);
    repond("POST", "/boutiques/b1/supprimer", QJsonObject{{"detail", "Confirmation incorrecte"}}, 400);
    EXPECT_THROW(await(boutiques.supprimerBoutique("b1", "x")), Http::Error);
}

} // namespace
