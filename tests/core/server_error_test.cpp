// Every failure of a server call comes out as one AppException kind with its French message.
#include "core/errors/server_error.h"

#include "core/errors/session_requise.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include "framework/http/http_client.h"
#include "support/serveur_tls.h"
#include "support/test_app.h"

using namespace Kovalu::Core;
using Kind = AppException::Kind;

namespace {

// A failure with no answer from the server: status and body stay at their defaults, and only the
// kind and the text are set.
HttpFailure transport(HttpFailure::Kind kind, QString errorText = {})
{
    HttpFailure failure;
    failure.kind = kind;
    failure.errorText = std::move(errorText);
    return failure;
}

// An answer the server did send, with an error status. The default path is an ordinary one, so a
// row about sign-in has to pass kAuth itself.
HttpFailure response(std::optional<int> status, const QByteArray &body = {},
                     const QString &path = QStringLiteral("/api/v1/produits"))
{
    HttpFailure failure;
    failure.kind = HttpFailure::Kind::BadResponse;
    failure.status = status;
    failure.path = path;
    // An empty body leaves the field untouched, so a row "without body" differs from one whose
    // body is unreadable.
    if (!body.isEmpty()) {
        const auto document = QJsonDocument::fromJson(body);
        // Only a JSON object is kept as an object. Anything else, such as an HTML page, is passed
        // on as plain text, which mapDioError must accept without finding a detail in it.
        failure.body = document.isObject() ? QJsonValue(document.object()) : QJsonValue(QString::fromUtf8(body));
    }
    return failure;
}

struct CasErreurServeur {
    const char *name;
    HttpFailure failure;
    Kind kind;
    // An empty text here is a real expectation and not a gap: an object detail whose message is ""
    // gives an empty message for 403 and 503, while an empty text detail falls back to the default
    // sentence.
    QString message;
};

// The path changes how a 401 is read. On sign-in the server's reason is shown, such as "Mot de
// passe incorrect". Elsewhere the fixed sentence asking for the code replaces it, so "Token
// expired" never reaches the user. A reason saying the account is "désactivé" gives
// AccountDisabled on either path.
const QString kAuth = QStringLiteral("/api/v1/auth/login");

} // namespace

// The kind comes from the transport failure or from the status, and the message from the detail
// only where that status allows it. An object detail supplies its "message" and a text detail
// supplies itself.
TEST(MapDioError, GivesOneKindAndMessageForEveryFailure)
{
    // Server errors differ among themselves: 503 shows the server's text, while 500 and 504 keep
    // the default sentence even when a detail is present. 404 ignores its body too. A list detail
    // is replaced by a fixed sentence for 422, but a 400 prints it, as in "[prix, quantité]". A
    // status with no rule of its own falls back to its number, "Erreur 418.", and a missing status
    // to "Erreur inconnue.". The text of a connection error does not change its message.
    const std::vector<CasErreurServeur> cases = {
        {"receive time-out", transport(HttpFailure::Kind::ReceiveTimeout), Kind::Timeout,
         QStringLiteral("Internet est trop lent. Réessayez.")},
        {"bad certificate", transport(HttpFailure::Kind::BadCertificate), Kind::Unknown,
         QStringLiteral("Quelque chose n’a pas marché. Réessayez.")},
        {"cancelled", transport(HttpFailure::Kind::Cancelled), Kind::Unknown,
         QStringLiteral("Quelque chose n’a pas marché. Réessayez.")},
        {"unknown", transport(HttpFailure::Kind::Unknown), Kind::Unknown,
         QStringLiteral("Quelque chose n’a pas marché. Réessayez.")},
        {"connection error whatever its text",
         transport(HttpFailure::Kind::ConnectionError, QStringLiteral("Mode formation : rien n’est envoyé.")),
         Kind::Network, QStringLiteral("Vérifiez votre connexion internet.")},

        {"401 sign-in with reason", response(401, R"({"detail":"Mot de passe incorrect"})", kAuth),
         Kind::Unauthorized, QStringLiteral("Mot de passe incorrect")},
        {"401 sign-in with object reason",
         response(401, R"({"detail":{"code":"BAD_PIN","message":"Code incorrect"}})", kAuth), Kind::Unauthorized,
         QStringLiteral("Code incorrect")},
        {"401 sign-in with empty reason", response(401, R"({"detail":""})", kAuth), Kind::Unauthorized,
         QStringLiteral("Pour votre sécurité, entrez de nouveau votre code.")},
        {"401 elsewhere keeps the default", response(401, R"({"detail":"Token expired"})"), Kind::Unauthorized,
         QStringLiteral("Pour votre sécurité, entrez de nouveau votre code.")},
        {"401 disabled on sign-in", response(401, R"({"detail":"Compte désactivé"})", kAuth),
         Kind::AccountDisabled,
         QStringLiteral("Votre compte a été désactivé. Contactez le service client Kovalu pour le réactiver.")},
        {"401 disabled elsewhere, as object",
         response(401, R"({"detail":{"code":"DISABLED","message":"Votre compte est désactivé"}})"),
         Kind::AccountDisabled,
         QStringLiteral("Votre compte a été désactivé. Contactez le service client Kovalu pour le réactiver.")},

        {"403 object message", response(403, R"({"detail":{"code":"ROLE","message":"Réservé au gérant"}})"),
         Kind::Forbidden, QStringLiteral("Réservé au gérant")},
        {"403 text", response(403, R"({"detail":"Accès refusé"})"), Kind::Forbidden, QStringLiteral("Accès refusé")},
        {"403 without body", response(403), Kind::Forbidden, QStringLiteral("Vous n’avez pas le droit de faire cela.")},
        {"403 empty object message", response(403, R"({"detail":{"message":""}})"), Kind::Forbidden, QString()},
        {"404 ignores the body", response(404, R"({"detail":"Produit 12 absent"})"), Kind::NotFound,
         QStringLiteral("Introuvable : cet élément n’existe plus.")},
        {"409 text", response(409, R"({"detail":"Stock déjà modifié"})"), Kind::Conflict,
         QStringLiteral("Stock déjà modifié")},
        {"409 empty text counts as absent", response(409, R"({"detail":""})"), Kind::Conflict,
         QStringLiteral("Conflit de données.")},
        {"422 object message", response(422, R"({"detail":{"code":"PRIX","message":"Prix négatif"}})"),
         Kind::Unknown, QStringLiteral("Prix négatif")},
        {"422 validation list", response(422, R"({"detail":[{"loc":["body","prix"],"msg":"bad"}]})"), Kind::Unknown,
         QStringLiteral("Données invalides.")},
        {"500 with text keeps the default", response(500, R"({"detail":"Traceback ..."})"), Kind::Server,
         QStringLiteral("Kovalu ne répond pas pour le moment. Réessayez plus tard.")},
        {"502 without body", response(502), Kind::Server,
         QStringLiteral("Kovalu ne répond pas pour le moment. Réessayez plus tard.")},
        {"503 with text", response(503, R"({"detail":"Maintenance jusqu'à 14 h"})"), Kind::Server,
         QStringLiteral("Maintenance jusqu'à 14 h")},
        {"503 with object message", response(503, R"({"detail":{"message":"Mise à jour du serveur"}})"), Kind::Server,
         QStringLiteral("Mise à jour du serveur")},
        {"503 without detail", response(503, "<html>busy</html>"), Kind::Server,
         QStringLiteral("Kovalu ne répond pas pour le moment. Réessayez plus tard.")},
        {"418 without body", response(418), Kind::Unknown, QStringLiteral("Erreur 418.")},
        {"400 text", response(400, R"({"detail":"Quantité manquante"})"), Kind::Unknown,
         QStringLiteral("Quantité manquante")},
        {"400 object message", response(400, R"({"detail":{"code":"QTE","message":"Quantité nulle"}})"),
         Kind::Unknown, QStringLiteral("Quantité nulle")},
        {"400 number detail", response(400, R"({"detail":42})"), Kind::Unknown, QStringLiteral("42")},
        {"400 null detail", response(400, R"({"detail":null})"), Kind::Unknown, QStringLiteral("Erreur 400.")},
        {"400 empty text detail", response(400, R"({"detail":""})"), Kind::Unknown, QStringLiteral("Erreur 400.")},
        {"400 list detail in its literal form", response(400, R"({"detail":["prix","quantité"]})"), Kind::Unknown,
         QStringLiteral("[prix, quantité]")},
        {"400 without detail key", response(400, R"({"erreur":"x"})"), Kind::Unknown, QStringLiteral("Erreur 400.")},
        {"400 text body that is not JSON", response(400, "Bad Request"), Kind::Unknown, QStringLiteral("Erreur 400.")},
        {"401 disabled as plain text on sign-in", response(401, R"({"detail":"Ce compte est désactivé."})", kAuth),
         Kind::AccountDisabled,
         QStringLiteral("Votre compte a été désactivé. Contactez le service client Kovalu pour le réactiver.")},
        {"401 sign-in without body", response(401, {}, kAuth), Kind::Unauthorized,
         QStringLiteral("Pour votre sécurité, entrez de nouveau votre code.")},
        {"404 without body", response(404), Kind::NotFound, QStringLiteral("Introuvable : cet élément n’existe plus.")},
        {"409 object message", response(409, R"({"detail":{"code":"VENDU","message":"Déjà vendu"}})"), Kind::Conflict,
         QStringLiteral("Déjà vendu")},
        {"409 without body", response(409), Kind::Conflict, QStringLiteral("Conflit de données.")},
        {"422 empty text", response(422, R"({"detail":""})"), Kind::Unknown, QStringLiteral("Données invalides.")},
        {"503 empty object message", response(503, R"({"detail":{"message":""}})"), Kind::Server, QString()},
        {"504 with text keeps the default", response(504, R"({"detail":"Gateway"})"), Kind::Server,
         QStringLiteral("Kovalu ne répond pas pour le moment. Réessayez plus tard.")},
        {"no status", response(std::nullopt), Kind::Unknown, QStringLiteral("Erreur inconnue.")},
    };
    for (const auto &c : cases) {
        const auto mapped = mapDioError(c.failure);
        // Kind and message are checked apart, each with the row's name, because several rows share
        // one kind or one sentence.
        EXPECT_EQ(mapped.kind(), c.kind) << c.name;
        EXPECT_EQ(mapped.message(), c.message) << c.name;
    }
}

// A detail's numbers are printed as the server sent them, whatever their size.
TEST(MapDioError, PrintsDetailNumbersOfAnySize)
{
    // Whole numbers keep all their digits, as 4503599627370497 does. 9223372036854775808 is one
    // past the largest signed 64-bit integer and is printed as a real with six significant digits,
    // 9.22337e+18. The same rule holds inside lists and objects, which are written without quotes
    // around keys: {n: 1e+300}.
    const std::pair<const char *, QString> cas[] = {
        {R"({"detail": 42})", QStringLiteral("42")},
        {R"({"detail": -7})", QStringLiteral("-7")},
        {R"({"detail": 2.5})", QStringLiteral("2.5")},
        {R"({"detail": 4503599627370497})", QStringLiteral("4503599627370497")},
        {R"({"detail": 9223372036854775808})", QStringLiteral("9.22337e+18")},
        {R"({"detail": 1e19})", QStringLiteral("1e+19")},
        {R"({"detail": [-9.3e18, 12]})", QStringLiteral("[-9.3e+18, 12]")},
        {R"({"detail": {"n": 1e300}})", QStringLiteral("{n: 1e+300}")},
    };
    for (const auto &[corps, message] : cas)
        EXPECT_EQ(mapDioError(response(400, corps)).message(), message) << corps;
}

// mapDioError returns a plain AppException that holds a kind. raise() is the step that turns the
// kind into a C++ type, so callers can catch a conflict by its class.
TEST(MapDioError, RaiseThrowsTheSubclassOfItsKind)
{
    const auto mapped = mapDioError(response(409, R"({"detail":"Déjà vendu"})"));
    try {
        mapped.raise();
        // Reached only if raise() comes back, which would let a caller carry on after an error.
        FAIL() << "raise returned";
    } catch (const ConflictException &conflict) {
        EXPECT_EQ(conflict.message(), QStringLiteral("Déjà vendu"));
        // what() gives the message in UTF-8, accents included.
        EXPECT_STREQ(conflict.what(), "Déjà vendu");
    }
    // An exception built from a kind alone, with no server answer behind it, must raise its
    // subclass as well.
    EXPECT_THROW(AppException(Kind::Network).raise(), NetworkException);
    EXPECT_THROW(AppException(Kind::AccountDisabled).raise(), AccountDisabledException);
}

// One detail code gets a type of its own. The status alone is not enough, since an ordinary 409
// raises ConflictException with the server's text.
TEST(MapDioError, TheServersClosedTillRaisesTheClosedTillWithItsOneMessage)
{
    // The server's message is deliberately different from the expected one, to show that it is
    // replaced and not passed on.
    const auto mapped = mapDioError(response(409, R"({"detail":{"code":"SESSION_REQUISE","message":"No open session"}})"));
    try {
        mapped.raise();
        FAIL() << "raise returned";
    } catch (const SessionRequiseException &fermee) {
        EXPECT_EQ(fermee.message(), QStringLiteral("La caisse est fermée (peut-être sur un autre téléphone). Ouvrez-la pour encaisser."));
        EXPECT_EQ(fermee.status(), std::optional(409));
        // The special type still reports Conflict, along with its status and code, so code that
        // switches on the kind treats it like other conflicts.
        EXPECT_EQ(fermee.kind(), Kind::Conflict);
        EXPECT_EQ(fermee.code(), QStringLiteral("SESSION_REQUISE"));
    }
}

TEST(GuardDio, MapsHttpFailuresAndPassesOtherErrors)
{
    // The co_return after the throw is never reached, but it is what makes the lambda a coroutine.
    // The exception is therefore kept in the task and comes out when it is awaited, inside
    // guardDio, and not when the lambda is called.
    auto failing = [](HttpFailure failure) -> QCoro::Task<int> {
        throw failure;
        co_return 0;
    };
    auto buggy = []() -> QCoro::Task<int> {
        throw std::logic_error("bug");
        co_return 0;
    };
    auto fine = []() -> QCoro::Task<int> { co_return 7; };

    // A task that succeeds passes its value through unchanged.
    EXPECT_EQ(Kovalu::Testing::await(guardDio(fine())), 7);
    EXPECT_THROW(Kovalu::Testing::await(guardDio(failing(transport(HttpFailure::Kind::ConnectionError)))),
                 NetworkException);
    EXPECT_THROW(Kovalu::Testing::await(guardDio(failing(response(404)))), NotFoundException);
    // An error that is not an HttpFailure leaves with its own type. Turning it into an
    // AppException would hide a programming mistake behind a user message.
    EXPECT_THROW(Kovalu::Testing::await(guardDio(buggy())), std::logic_error);
}

// Runs a real TLS exchange, because the client itself has to tell a refused certificate from a
// lost connection. Reporting it as Network would tell the user to check an internet connection
// that works.
TEST(GuardDio, ARefusedCertificateIsUnknownNotOffline)
{
    Kovalu::Testing::ServeurTls serveur;
    // The route is registered with its full path, while the client asks for "/app/version" and
    // gets the "/api/v1" part from its base URL.
    serveur.on(QStringLiteral("/api/v1/app/version"), {.corps = "{}"});
    Kovalu::Http::HttpClient client(Kovalu::Http::HttpOptions{.baseUrl = serveur.url(QStringLiteral("/api/v1"))});
    try {
        Kovalu::Testing::await(guardDio(client.get(QStringLiteral("/app/version"))));
        // The server has a valid answer ready, so getting past the call means that the certificate
        // was not refused.
        FAIL() << "the self-signed certificate was accepted";
    } catch (const UnknownException &inconnue) {
        EXPECT_EQ(inconnue.message(), QStringLiteral("Quelque chose n’a pas marché. Réessayez."));
    } catch (const AppException &autre) {
        // Any other kind ends here, and its message is printed to show which one it was mapped to.
        FAIL() << "mapped as " << autre.message().toStdString();
    }
}

TEST(MessageErreur, GivesTheUserTextOfAnyError)
{
    // The generic parameter keeps each error's exact type when it is copied into the
    // exception_ptr. Taking a base class by value would cut the derived part off.
    const auto of = [](auto error) { return messageErreur(std::make_exception_ptr(error)); };
    EXPECT_EQ(of(ForbiddenException(QStringLiteral("Réservé"))), QStringLiteral("Réservé"));
    // A raw HttpFailure that never went through guardDio still gets the mapped sentence.
    EXPECT_EQ(of(transport(HttpFailure::Kind::ConnectionError, QStringLiteral("Mode formation : rien n’est envoyé."))),
              QStringLiteral("Vérifiez votre connexion internet."));
    // The text of a foreign exception is meant for developers, so the user sees a general sentence
    // instead. A null pointer gets the same one and is not rethrown.
    EXPECT_EQ(of(std::runtime_error("segfault-ish")), QStringLiteral("Une erreur est survenue. Réessayez."));
    EXPECT_EQ(messageErreur(nullptr), QStringLiteral("Une erreur est survenue. Réessayez."));
}

// What the server answered stays on the exception: a caller can tell a 5xx to retry later from a
// 4xx refusal, and one refusal from another by its code.
TEST(MapDioError, KeepsTheStatusAndTheDetailCode)
{
    struct Reponse {
        const char *name;
        HttpFailure failure;
        Kind kind;
        std::optional<int> status;
        QString code;
    };
    // A failure without an answer has neither status nor code. The code is taken only from an
    // object detail and only when it is text: 12 gives an empty code, and a "code" placed beside
    // "detail" is ignored. It is kept even when the message is missing, as for 403, or not shown,
    // as for 404.
    const std::vector<Reponse> cases = {
        {"time-out: no answer", transport(HttpFailure::Kind::ReceiveTimeout), Kind::Timeout, std::nullopt, {}},
        {"network: no answer", transport(HttpFailure::Kind::ConnectionError), Kind::Network, std::nullopt, {}},
        {"cancelled: no answer", transport(HttpFailure::Kind::Cancelled), Kind::Unknown, std::nullopt, {}},
        {"500 without body", response(500), Kind::Server, 500, {}},
        {"503 with text detail", response(503, R"({"detail":"Maintenance"})"), Kind::Server, 503, {}},
        {"422 with code", response(422, R"({"detail":{"code":"PRIX_NEGATIF","message":"Prix négatif"}})"),
         Kind::Unknown, 422, QStringLiteral("PRIX_NEGATIF")},
        {"422 validation list", response(422, R"({"detail":[{"msg":"bad"}]})"), Kind::Unknown, 422, {}},
        {"409 with code", response(409, R"({"detail":{"code":"VENDU","message":"Déjà vendu"}})"), Kind::Conflict, 409,
         QStringLiteral("VENDU")},
        {"404 whose message is not shown keeps its code",
         response(404, R"({"detail":{"code":"PRODUIT_ABSENT","message":"x"}})"), Kind::NotFound, 404,
         QStringLiteral("PRODUIT_ABSENT")},
        {"401 disabled keeps its code", response(401, R"({"detail":{"code":"DISABLED","message":"désactivé"}})"),
         Kind::AccountDisabled, 401, QStringLiteral("DISABLED")},
        {"401 on sign-in with code", response(401, R"({"detail":{"code":"BAD_PIN","message":"Code incorrect"}})", kAuth),
         Kind::Unauthorized, 401, QStringLiteral("BAD_PIN")},
        {"code that is not text", response(400, R"({"detail":{"code":12,"message":"Quantité nulle"}})"), Kind::Unknown,
         400, {}},
        {"code without message", response(403, R"({"detail":{"code":"ROLE"}})"), Kind::Forbidden, 403,
         QStringLiteral("ROLE")},
        {"code outside detail", response(400, R"({"code":"X","detail":"Refusé"})"), Kind::Unknown, 400, {}},
        {"body that is not JSON", response(502, "<html>Bad gateway</html>"), Kind::Server, 502, {}},
        {"no status", response(std::nullopt), Kind::Unknown, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const auto mapped = mapDioError(c.failure);
        EXPECT_EQ(mapped.kind(), c.kind) << c.name;
        EXPECT_EQ(mapped.status(), c.status) << c.name;
        EXPECT_EQ(mapped.code(), c.code) << c.name;
        // raise() builds a new object of the subclass, so every field is compared again on what
        // was caught. A field not carried over would be lost to callers, who see only the raised
        // exception.
        try {
            mapped.raise();
        } catch (const AppException &raised) {
            // Catching by the base class lets one handler check every row, whichever subclass was
            // thrown.
            EXPECT_EQ(raised.kind(), c.kind) << c.name << ": raised";
            EXPECT_EQ(raised.status(), c.status) << c.name << ": raised";
            EXPECT_EQ(raised.code(), c.code) << c.name << ": raised";
            EXPECT_EQ(raised.message(), mapped.message()) << c.name << ": raised";
        }
    }
    // A missing status is how a caller recognises an error that no server answer caused.
    EXPECT_EQ(AppException(Kind::Network).status(), std::nullopt) << "built in the application: no answer";
}
