// What every resource client inherits from the shared server client: the expired-session step on
// a 401 outside "/auth/", the training-mode refusal, and one provider per client over dioProvider.
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/storage/secure_storage_provider.h"
#include "data/remote/auth_api.h"
#include "data/remote/boutiques_api.h"
#include "data/remote/categories_api.h"
#include "data/remote/commandes_api.h"
#include "data/remote/devis_api.h"
#include "data/remote/inventaires_api.h"
#include "data/remote/mouvements_stock_api.h"
#include "data/remote/produit_unites_api.h"
#include "data/remote/produits_api.h"
#include "data/remote/restaurant_api.h"
#include "data/remote/sessions_api.h"
#include "data/remote/shop_api.h"
#include "data/remote/tiers_api.h"
#include "data/remote/transferts_api.h"
#include "data/remote/users_api.h"
#include "data/remote/ventes_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// Has no "boutique_id", and the sign-in in training mode still reads it, so that key is optional
// in a token answer.
const QJsonObject kJetonClient{{"access_token", "jwt.a.b"}, {"role", "OWNER"}, {"nom", "Awa"}};
const QJsonObject kExpire{{"detail", "Token expired"}};

class ClientBaseTest : public Testing::RemoteTest {
protected:
    bool sessionPresente() { return await(store->hasSession()); }

    // The first two clients let HTTP errors through, while the third maps them to application
    // exceptions. Tests use one of each kind to show that the shared behaviour does not depend on
    // that choice.
    AuthApi auth{http};
    UsersApi users{http, store};
    InventairesApi inventaires{http};
};

// Ending the session happens below the resource clients, so it occurs whether the caller then sees
// an HTTP error or an UnauthorizedException.
TEST_F(ClientBaseTest, A401OutsideAuthEndsTheSessionWhetherTheClientIsGuardedOrNot)
{
    repond("GET", "/users/me", kExpire, 401);
    await(connecter());
    try {
        await(users.getMyProfile());
        FAIL() << "no failure";
    } catch (const Http::Error &echec) {
        EXPECT_EQ(echec.status(), 401);
    }
    EXPECT_FALSE(sessionPresente());
    EXPECT_EQ(expirations, 1);

    repond("GET", "/inventaires/", kExpire, 401);
    // The first 401 has removed the session, so a new one is needed before the second half can
    // show that it is ended again. The expiry counter is not reset and reaches 2.
    await(connecter());
    try {
        await(inventaires.lister("b1"));
        FAIL() << "no failure";
    } catch (const Core::UnauthorizedException &echec) {
        // The mapped message is the application's own sentence, not the "Token expired" text sent
        // by the server.
        EXPECT_EQ(echec.message(), "Pour votre sécurité, entrez de nouveau votre code.");
    }
    EXPECT_FALSE(sessionPresente());
    EXPECT_EQ(expirations, 2);
}

// A 401 on a sign-in path means a wrong code, not an expired session, so the stored session stays
// and no expiry is counted. The existing bearer token is still sent with the request.
TEST_F(ClientBaseTest, ARefusedSignInLeavesTheSessionAlone)
{
    repond("POST", "/auth/login-pin", QJsonObject{{"detail", "Code incorrect"}}, 401);
    await(connecter());
    EXPECT_THROW(await(auth.loginPin({.telephone = "0701020304", .codePin = "0000"})), Http::Error);
    EXPECT_TRUE(sessionPresente());
    EXPECT_EQ(expirations, 0);
    EXPECT_EQ(seule().header("Authorization"), "Bearer jwt-test");
}

TEST_F(ClientBaseTest, TrainingModeSendsOnlyTheAuthPaths)
{
    // All three paths have a valid answer ready, so a failure below can only come from the client
    // holding the request back.
    repond("POST", "/auth/login-pin", kJetonClient);
    repond("GET", "/users/me", QJsonObject{{"id", "u1"}, {"nom", "Awa"}, {"role", "OWNER"}});
    repond("GET", "/inventaires/", QJsonArray{});
    // The client already exists at this point, so the mode has to be looked up at the time of each
    // request.
    enFormation = true;

    EXPECT_EQ(await(auth.loginPin({.telephone = "0701020304", .codePin = "1234"})).accessToken, "jwt.a.b");
    try {
        await(users.getMyProfile());
        FAIL() << "no failure";
    } catch (const Http::Error &echec) {
        // The refusal takes the form of a connection failure, so code that already handles being
        // offline handles training mode as well.
        EXPECT_EQ(echec.kind(), Http::ErrorKind::Connection);
        EXPECT_EQ(echec.message(), "Mode formation : rien n’est envoyé.");
    }
    try {
        await(inventaires.lister("b1"));
        FAIL() << "no failure";
    } catch (const Core::NetworkException &echec) {
        // A client that maps its errors turns the same refusal into a NetworkException with the
        // usual offline text, and the training message is lost.
        EXPECT_EQ(echec.message(), "Vérifiez votre connexion internet.");
    }
    // Of the three calls, the sign-in alone reached the server.
    EXPECT_EQ(seule().path, api("/auth/login-pin"));
}

TEST(RemoteProviders, OneClientPerProviderRebuiltWithTheSharedClient)
{
    auto stockage = std::make_shared<Testing::FakeSecureStorage>();
    State::ProviderContainer container({Core::secureStorageBackendProvider.overrideWithValue(stockage)});
    const auto http = container.read(Core::dioProvider);
    // Pointers to const void let clients of unrelated types share one list. The authentication
    // client has to stay first, because the end of the test compares against clients.front().
    const std::vector<std::shared_ptr<const void>> clients{
        container.read(authApiProvider),          container.read(usersApiProvider),
        container.read(boutiquesApiProvider),     container.read(produitsApiProvider),
        container.read(categoriesApiProvider),    container.read(produitUnitesApiProvider),
        container.read(mouvementsStockApiProvider), container.read(inventairesApiProvider),
        container.read(transfertsApiProvider),    container.read(commandesApiProvider),
        container.read(ventesApiProvider),        container.read(sessionsApiProvider),
        container.read(tiersApiProvider),         container.read(devisApiProvider),
        container.read(restaurantApiProvider),    container.read(shopApiProvider),
    };
    for (const auto &client : clients)
        EXPECT_NE(client, nullptr);
    EXPECT_EQ(container.read(authApiProvider), container.read(authApiProvider));

    // Invalidating the shared client also has to rebuild the clients made from it; otherwise they
    // would go on using the old one. The variables http and clients keep the old objects alive, so
    // a new object cannot reuse an old address and comparing pointers is reliable.
    container.invalidate(Core::dioProvider);
    EXPECT_NE(container.read(Core::dioProvider), http);
    EXPECT_NE(container.read(authApiProvider), clients.front());
}

} // namespace
