// The shared server client against a real loopback server: headers, token, training-mode refusal
// and the expired-session step.
#include "core/errors/server_error.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "features/auth/auth.h"

#include "support/crochets.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Qt::StringLiterals;
using Core::ApiClient;
using Testing::await;
using Testing::FakeServer;

namespace {

// GoogleTest builds a new fixture for each test, so routes, storage and counter start afresh.
// storage is the fake backend and store the service on top of it: tests save sessions through
// store and can look at the raw keys in storage. Clients made by client() call back into this
// object and must not be used after it.
class ApiClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two routes succeed and two answer 401. /ventes plays the expired session and /auth/pin
        // the refused sign-in; with the same status on both, the tests show that the client must
        // tell them apart by something other than the 401.
        server.on(u"GET"_s, u"/api/v1/produits"_s, [](const auto &) { return FakeServer::json(200, QJsonArray{}); });
        server.on(u"POST"_s, u"/api/v1/auth/login"_s,
                  [](const auto &) { return FakeServer::json(200, QJsonObject{{u"access_token"_s, u"t"_s}}); });
        server.on(u"GET"_s, u"/api/v1/ventes"_s, [](const auto &) {
            return FakeServer::json(401, QJsonObject{{u"detail"_s, u"Token expired"_s}});
        });
        server.on(u"POST"_s, u"/api/v1/auth/pin"_s, [](const auto &) {
            return FakeServer::json(401, QJsonObject{{u"detail"_s, u"Code incorrect"_s}});
        });
    }

    std::shared_ptr<Http::HttpClient> client(QString configured = {})
    {
        // A default argument can't use the server member, so an empty string stands for its
        // address.
        if (configured.isEmpty())
            configured = server.baseUrl().toString();
        // The first hook reads enFormation when it is called, not when the client is built. The
        // second counts how often the client declares the session expired.
        return ApiClient::create(
            store, [this] { return enFormation; },
            [this]() -> QCoro::Task<void> {
                ++expirations;
                co_return;
            },
            configured);
    }

    // Taken by value: a coroutine keeps its own copy of such a parameter, so the token stays valid
    // across the suspension.
    QCoro::Task<void> signIn(QString token)
    {
        co_await store->saveSession(u"B1"_s, u"Awa"_s, std::nullopt, u"OWNER"_s, token);
    }

    FakeServer server;
    std::shared_ptr<Testing::FakeSecureStorage> storage = std::make_shared<Testing::FakeSecureStorage>();
    // Built from storage, so it must stay declared after it: members are initialised in
    // declaration order.
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(storage);
    bool enFormation = false;
    int expirations = 0;
};

} // namespace

TEST(ApiClientBase, GivesOneBaseAddressForEitherSetting)
{
    // With or without /api/v1, or with a closing slash, the setting must lead to the same address;
    // the prefix must be neither doubled nor preceded by two slashes.
    EXPECT_EQ(ApiClient::baseAddress(u"https://api.exemple.ci"_s), u"https://api.exemple.ci/api/v1"_s);
    EXPECT_EQ(ApiClient::baseAddress(u"https://api.exemple.ci/api/v1"_s), u"https://api.exemple.ci/api/v1"_s);
    EXPECT_EQ(ApiClient::baseAddress(u"https://api.exemple.ci/"_s), u"https://api.exemple.ci/api/v1"_s);
    // No address is passed here, so this checks the default one. It also requires that a client
    // can be built without a store or hooks.
    EXPECT_TRUE(ApiClient::create(nullptr, {}, {})->options().baseUrl.toString().endsWith(u"/api/v1"_s));
}

// One client serves the three requests while the stored token goes from absent to empty to jwt-42.
// The header must therefore follow the store at the time of the request, not at the creation of
// the client.
TEST_F(ApiClientTest, SendsJsonHeadersAndTheStoredBearerToken)
{
    auto http = client(server.baseUrl().toString() + u"/api/v1"_s);
    await(http->get(u"/produits"_s));
    await(store->saveToken(QString()));
    await(http->get(u"/produits"_s));
    await(signIn(u"jwt-42"_s));
    await(http->get(u"/produits"_s));

    const auto log = server.requests(u"GET"_s, u"/api/v1/produits"_s);
    // Fatal on purpose: the lines below index log[0] to log[2].
    ASSERT_EQ(log.size(), 3);
    for (const auto &request : log) {
        EXPECT_EQ(request.header(u"Accept"_s), u"application/json"_s);
        EXPECT_EQ(request.header(u"Content-Type"_s), u"application/json"_s);
    }
    EXPECT_FALSE(log[0].headers.contains(u"authorization"_s)); // no token
    EXPECT_FALSE(log[1].headers.contains(u"authorization"_s)); // empty token
    EXPECT_EQ(log[2].header(u"Authorization"_s), u"Bearer jwt-42"_s);
}

TEST_F(ApiClientTest, TrainingModeRefusesEverythingButSignIn)
{
    await(signIn(u"jwt"_s));
    enFormation = true;
    auto http = client();
    try {
        // The same refusal is checked twice. Through guardDio it must look like a lost connection;
        // the bare call below shows the client's own Http::Error, whose text messageErreur turns
        // into that same connection message.
        await(Core::guardDio(http->get(u"/produits"_s)));
        FAIL() << "the call went through";
    } catch (const Core::NetworkException &error) {
        EXPECT_EQ(error.message(), u"Vérifiez votre connexion internet."_s);
    }
    try {
        await(http->get(u"/produits"_s));
        FAIL() << "the call went through";
    } catch (const Http::Error &error) {
        EXPECT_EQ(error.message(), u"Mode formation : rien n’est envoyé."_s);
        // std::current_exception() needs a handled exception, so this has to stay inside the catch
        // block.
        EXPECT_EQ(Core::messageErreur(std::current_exception()), u"Vérifiez votre connexion internet."_s);
    }
    // An empty log shows that the refusals came before sending, not from an answer of the server.
    EXPECT_TRUE(server.requests(u"GET"_s, u"/api/v1/produits"_s).isEmpty());

    // enFormation is still true here: signing in is the exception that must reach the server.
    await(http->post(u"/auth/login"_s, QJsonObject{{u"email"_s, u"a@b.ci"_s}}));
    EXPECT_EQ(server.requests(u"POST"_s, u"/api/v1/auth/login"_s).size(), 1);
}

TEST_F(ApiClientTest, ExpiredSessionIsHandledOnceForRequestsFailingTogether)
{
    await(signIn(u"jwt-ancien"_s));
    await(store->saveLastLoginMethod(u"pin"_s));
    auto http = client();

    // Without captures, and with the client as a parameter: parameters are copied into the
    // coroutine's frame, whereas captures would live in the lambda object.
    auto ensemble = [](std::shared_ptr<Http::HttpClient> http) -> QCoro::Task<int> {
        std::vector<QCoro::Task<Http::HttpResponse>> calls;
        // A QCoro::Task starts running when it is created, so the four requests are under way
        // before the first one is awaited. Awaiting inside this loop would send them one after the
        // other and no longer test failures that overlap.
        for (int i = 0; i < 4; ++i)
            calls.push_back(Core::guardDio(http->get(u"/ventes"_s)));
        int unauthorized = 0;
        for (auto &call : calls) {
            try {
                co_await std::move(call);
            } catch (const Core::UnauthorizedException &error) {
                // Another message leaves the count short of 4, so the text shown to the user is
                // checked for each of the four callers.
                if (error.message() == u"Pour votre sécurité, entrez de nouveau votre code."_s)
                    ++unauthorized;
            }
        }
        co_return unauthorized;
    };
    EXPECT_EQ(await(ensemble(http)), 4);
    EXPECT_EQ(server.requests(u"GET"_s, u"/api/v1/ventes"_s).size(), 4);
    // Four 401s, one call of the hook: the callers each get their failure, but the session is
    // ended a single time.
    EXPECT_EQ(expirations, 1);
    EXPECT_FALSE(await(store->hasSession()));
    for (const auto &key : Core::SecureStorageService::sessionKeys())
        EXPECT_FALSE(storage->values.contains(key)) << key.toStdString();
    // The sign-in method outlives the session, so its key must stay out of sessionKeys().
    EXPECT_EQ(await(store->getLastLoginMethod()), u"pin"_s);

    // Unsigned now: a further 401 changes nothing.
    EXPECT_THROW(await(Core::guardDio(http->get(u"/ventes"_s))), Core::UnauthorizedException);
    EXPECT_EQ(expirations, 1);
}

// A wrong code on /auth/pin also gives a 401, with a session stored. The server's own detail must
// reach the caller in place of the expired-session text, and neither the hook nor the stored
// session may be touched.
TEST_F(ApiClientTest, UnauthorisedSignInKeepsTheSession)
{
    await(signIn(u"jwt"_s));
    auto http = client();
    try {
        await(Core::guardDio(http->post(u"/auth/pin"_s, QJsonObject{})));
        FAIL() << "no failure";
    } catch (const Core::UnauthorizedException &error) {
        EXPECT_EQ(error.message(), u"Code incorrect"_s);
    }
    EXPECT_EQ(expirations, 0);
    EXPECT_TRUE(await(store->hasSession()));
}

// Nothing is signed in here, so there is no session to end: the caller still gets
// UnauthorizedException, but the hook stays silent.
TEST_F(ApiClientTest, UnsignedUnauthorisedCallDoesNotExpireAnything)
{
    auto http = client();
    EXPECT_THROW(await(Core::guardDio(http->get(u"/ventes"_s))), Core::UnauthorizedException);
    EXPECT_EQ(expirations, 0);
}

TEST_F(ApiClientTest, TransportFailuresReachCallersMapped)
{
    // Relies on nothing listening on port 1 of the loopback address, so that the connection itself
    // fails and no HTTP status exists.
    auto http = ApiClient::create(store, {}, {}, u"http://127.0.0.1:1"_s);
    EXPECT_THROW(await(Core::guardDio(http->get(u"/produits"_s))), Core::NetworkException);

    auto served = client();
    server.on(u"GET"_s, u"/api/v1/absent"_s, [](const auto &) {
        return FakeServer::json(503, QJsonObject{{u"detail"_s, u"Maintenance"_s}});
    });
    try {
        await(Core::guardDio(served->get(u"/absent"_s)));
        FAIL();
    } catch (const Core::ServerException &error) {
        EXPECT_EQ(error.message(), u"Maintenance"_s);
    }
}

// A refusal reaches the caller of the shared client with the status and the code the server gave.
TEST_F(ApiClientTest, RefusalsKeepTheServersStatusAndCode)
{
    // detail is an object here, where the other routes give a plain string: the message has to be
    // taken from inside it and the code kept beside it.
    server.on(u"POST"_s, u"/api/v1/produits"_s, [](const auto &) {
        return FakeServer::json(422, QJsonObject{{u"detail"_s, QJsonObject{{u"code"_s, u"CODE_BARRE_PRIS"_s},
                                                                           {u"message"_s, u"Code-barres déjà utilisé"_s}}}});
    });
    auto http = client();
    try {
        await(Core::guardDio(http->post(u"/produits"_s, QJsonObject{})));
        FAIL() << "no failure";
    } catch (const Core::UnknownException &error) {
        EXPECT_EQ(error.message(), u"Code-barres déjà utilisé"_s);
        EXPECT_EQ(error.status(), 422);
        EXPECT_EQ(error.code(), u"CODE_BARRE_PRIS"_s);
    }
}

// Through the application's own client: the 401s of requests failing together sign the user out once.
TEST_F(ApiClientTest, SharedClientSignsTheUserOutOnExpiry)
{
    // Signed in before the container exists, so that the auth state finds a session when it first
    // loads.
    await(signIn(u"jwt"_s));
    // The container gets the fixture's own storage, which lets store see below what the
    // container's sign-out removed.
    State::ProviderContainer container{Testing::avecCrochets({Core::secureStorageBackendProvider.overrideWithValue(storage)})};
    ASSERT_TRUE(Testing::waitUntil([&] { return container.read(Auth::authStateProvider).hasValue(); }));
    // Two levels: the provider has a value once loaded, and that value holds a user only when
    // signed in. After the expiry the outer one remains and the inner one is empty.
    ASSERT_TRUE(container.read(Auth::authStateProvider).valueOrNull()->has_value());

    auto http = container.read(Core::dioProvider);
    // A full URL, since the container's client is not built with the fake server's address.
    const QString ventes = server.url(u"/api/v1/ventes"_s).toString();
    auto ensemble = [](std::shared_ptr<Http::HttpClient> http, QString ventes) -> QCoro::Task<int> {
        std::vector<QCoro::Task<Http::HttpResponse>> calls;
        for (int i = 0; i < 3; ++i)
            calls.push_back(Core::guardDio(http->get(ventes)));
        int refused = 0;
        for (auto &call : calls) {
            try {
                co_await std::move(call);
            } catch (const Core::UnauthorizedException &) {
                ++refused;
            }
        }
        co_return refused;
    };
    EXPECT_EQ(await(ensemble(http, ventes)), 3);
    EXPECT_FALSE(container.read(Auth::authStateProvider).valueOrNull()->has_value());
    // No sign-in method was saved in this test, and email is what must then be proposed.
    EXPECT_EQ(container.read(Auth::sessionExpiredProvider), u"email"_s);
    EXPECT_FALSE(await(store->hasSession()));
}

// A request still held when the container goes (a synchronisation pass at shutdown) is refused
// before it leaves: the client's hooks read the container, which is gone.
TEST_F(ApiClientTest, TheSharedClientSendsNothingOnceItsContainerIsGone)
{
    // Declared outside the block so that the client outlives the container destroyed at its end.
    std::shared_ptr<Http::HttpClient> http;
    {
        State::ProviderContainer container{{Core::secureStorageBackendProvider.overrideWithValue(storage),
                                            Core::dioProvider.overrideWith([adresse = server.baseUrl().toString()](State::Ref &ref) {
                                                return Core::clientServeur(ref, adresse);
                                            })}};
        http = container.read(Core::dioProvider);
        // Goes through while the container lives, which shows that the refusal below comes from
        // its end and not from the set-up.
        EXPECT_NO_THROW(await(http->get(server.url(u"/api/v1/produits"_s).toString())));
    }
    EXPECT_THROW(await(http->get(server.url(u"/api/v1/produits"_s).toString())), Async::Cancelled);
    // Counts requests on every route: the one from inside the block, and nothing from the
    // cancelled call.
    EXPECT_EQ(server.requests().size(), 1);
}

// The time-outs come from the caller: the shared client takes them from its provider, and a
// server slower than the receive time-out fails as a time-out while a quick one still answers.
TEST_F(ApiClientTest, TimeOutsAreTheCallersAndASlowServerTimesOut)
{
    using namespace std::chrono_literals;
    {
        State::ProviderContainer defaults;
        const auto &options = defaults.read(Core::dioProvider)->options();
        EXPECT_EQ(options.connectTimeout, 10'000ms);
        EXPECT_EQ(options.receiveTimeout, 20'000ms);
        State::ProviderContainer impatient{{Core::apiTimeoutsProvider.overrideWithValue({.connect = 150ms, .receive = 400ms})}};
        EXPECT_EQ(impatient.read(Core::dioProvider)->options().connectTimeout, 150ms);
        EXPECT_EQ(impatient.read(Core::dioProvider)->options().receiveTimeout, 400ms);
    }

    struct Case {
        const char *name;
        std::chrono::milliseconds delay;
        bool timesOut;
    };
    // Against a receive time-out of 400 ms, 50 ms must pass and 2000 ms must fail. The wide gaps
    // keep a slow machine from changing the outcome.
    const std::vector<Case> cases = {
        {"answer within the receive time-out", 50ms, false},
        {"answer long after it", 2'000ms, true},
    };
    auto http = ApiClient::create(store, {}, {}, server.baseUrl().toString(), {.connect = 150ms, .receive = 400ms});
    for (const auto &c : cases) {
        // Registers the same path again on each turn, so the new delay has to take the place of
        // the previous one.
        server.on(u"GET"_s, u"/api/v1/lent"_s,
                  [delay = c.delay](const auto &) { return FakeServer::delayed(delay, FakeServer::json(200, QJsonArray{})); });
        try {
            await(Core::guardDio(http->get(u"/lent"_s)));
            // Reached only when an answer came; the catch below covers the other outcome, so each
            // case is checked whichever way it goes.
            EXPECT_FALSE(c.timesOut) << c.name;
        } catch (const Core::TimeoutException &) {
            EXPECT_TRUE(c.timesOut) << c.name;
        }
    }
}
