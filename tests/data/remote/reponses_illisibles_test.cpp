// A successful status whose body is not JSON (cut short, or a proxy's HTML page) is a reading
// failure, never an empty answer: the clients that read a missing body as empty must not take an
// unreadable one for it.
#include "remote_fixture.h"

#include "core/json/json_format_error.h"
#include "data/remote/auth_api.h"
#include "data/remote/sessions_api.h"
#include "data/remote/shop_api.h"
#include "data/remote/transferts_api.h"
#include "data/remote/tiers_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// The members are public because the lambdas of the Appel table, which stand outside the class,
// use the clients and echecDeLecture.
class ReponsesIllisibles : public Testing::RemoteTest {
public:
    void corpsBrut(const QString &methode, const QString &chemin, const QByteArray &corps, const QByteArray &type)
    {
        // The bytes go out untouched under status 200, which repond cannot do since it takes a
        // JSON value. The tests script the same route again and again and count on the newest
        // answer being served.
        server.on(methode, api(chemin), [corps, type](const Testing::FakeServer::Request &) {
            return Testing::FakeServer::text(200, corps, type);
        });
    }

    // Whether the call failed as a reading error, and with what.
    template <typename T>
    std::optional<QString> echecDeLecture(QCoro::Task<T> &&appel)
    {
        // The wrapper receives the task by value and captures nothing, so the task lives in the
        // coroutine's own frame while it is awaited. Only JsonFormatError is turned into a
        // message: any other exception passes through await and fails the test instead of counting
        // as a reading error.
        auto enveloppe = [](QCoro::Task<T> t) -> QCoro::Task<std::optional<QString>> {
            try {
                co_await std::move(t);
            } catch (const Json::JsonFormatError &erreur) {
                co_return erreur.message();
            }
            co_return std::nullopt;
        };
        return await(enveloppe(std::move(appel)));
    }

    AuthApi auth{http};
    SessionsApi sessions{http};
    ShopApi shop{http};
    TransfertsApi transferts{http};
    TiersApi tiers{http};
};

// A call kept for later: `lancer` runs once per unreadable body, so it must create a new task each
// time. `methode` and `chemin` have to name the route the client really uses, or the scripted body
// never reaches it.
struct Appel {
    const char *nom;
    const char *methode;
    const char *chemin;
    std::function<std::optional<QString>(ReponsesIllisibles &)> lancer;
};

TEST_F(ReponsesIllisibles, UnCorpsIlliblePourUnStatut200EstUneErreurDeLecture)
{
    const Appel appels[] = {
        {"options du téléphone", "GET", "/auth/telephone/options",
         [](ReponsesIllisibles &t) { return t.echecDeLecture(t.auth.optionsTelephone()); }},
        {"session ouverte", "GET", "/sessions/active",
         [](ReponsesIllisibles &t) { return t.echecDeLecture(t.sessions.sessionActive(QStringLiteral("b1"))); }},
        {"catalogue de la boutique", "GET", "/shop/produits",
         [](ReponsesIllisibles &t) { return t.echecDeLecture(t.shop.getProduits()); }},
        {"commande à la boutique", "POST", "/shop/commandes",
         [](ReponsesIllisibles &t) {
             return t.echecDeLecture(t.shop.createCommande(std::nullopt, QStringLiteral("Client boutique"),
                                                           QStringLiteral("uuid-1"), QJsonArray{}));
         }},
        {"destinations des transferts", "GET", "/transferts/destinations",
         [](ReponsesIllisibles &t) { return t.echecDeLecture(t.transferts.destinations(QStringLiteral("b1"))); }},
        {"page de clients", "GET", "/tiers/",
         [](ReponsesIllisibles &t) { return t.echecDeLecture(t.tiers.listTiers(QStringLiteral("b1"))); }},
    };
    // An array cut inside a key, an object cut inside a key, and an HTML page. The first two are
    // announced as JSON, so the content type alone cannot give the failure away.
    const std::pair<QByteArray, QByteArray> corps[] = {
        {R"([{"id":"p1","nom":"Imprimante","stock":2},{"id":"p2","no)", "application/json"},
        {R"({"verification":true,"code_oub)", "application/json"},
        {"<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>", "text/html"},
    };
    for (const Appel &appel : appels) {
        SCOPED_TRACE(appel.nom);
        for (const auto &[texte, type] : corps) {
            SCOPED_TRACE(texte.left(20).toStdString());
            corpsBrut(QString::fromLatin1(appel.methode), QString::fromLatin1(appel.chemin), texte, type);
            const auto echec = appel.lancer(*this);
            ASSERT_TRUE(echec.has_value()) << "read as an empty answer";
            // The wording matters as well as the type, since valid JSON of the wrong shape also
            // raises JsonFormatError.
            EXPECT_TRUE(echec->contains(QStringLiteral("illisible"))) << echec->toStdString();
        }
    }
}

TEST_F(ReponsesIllisibles, UnCorpsVideResteUneReponseAbsenteLaOuElleLEst)
{
    // Nothing at all, and three bytes of JSON blanks: both count as a missing body.
    for (const QByteArray &vide : {QByteArray(), QByteArray(" \r\n")}) {
        SCOPED_TRACE(vide.size());
        for (const char *chemin : {"/auth/telephone/options", "/sessions/active", "/shop/produits", "/transferts/destinations"})
            corpsBrut(QStringLiteral("GET"), QString::fromLatin1(chemin), vide, "application/json");
        corpsBrut(QStringLiteral("POST"), QStringLiteral("/shop/commandes"), vide, "application/json");
        // Each client has its own empty answer: both options false, no session, an empty list or
        // an empty object.
        EXPECT_EQ(await(auth.optionsTelephone()), (OptionsTelephone{false, false}));
        EXPECT_FALSE(await(sessions.sessionActive(QStringLiteral("b1"))).has_value());
        EXPECT_TRUE(await(shop.getProduits()).isEmpty());
        EXPECT_TRUE(await(transferts.destinations(QStringLiteral("b1"))).isEmpty());
        EXPECT_EQ(await(shop.createCommande(std::nullopt, QStringLiteral("Client boutique"), QStringLiteral("uuid-1"), {})),
                  QJsonObject{});
    }
    // Elsewhere a missing body fails the call, as before.
    corpsBrut(QStringLiteral("GET"), QStringLiteral("/tiers/"), QByteArray(), "application/json");
    // Any JsonFormatError will do here; the message is not checked because the body is absent, not
    // garbled.
    EXPECT_TRUE(echecDeLecture(tiers.listTiers(QStringLiteral("b1"))).has_value());
}

// Only JSON's blanks make a blank body: form feeds or vertical tabs are no JSON.
TEST_F(ReponsesIllisibles, DesSautsDePageOuTabulationsVerticalesSontIllisibles)
{
    // The last body mixes JSON blanks with one vertical tab, and that one byte is enough to make
    // it unreadable. QByteArray::trimmed() would strip all three bodies down to nothing, so it
    // cannot be the test for a blank body.
    for (const QByteArray &corps : {QByteArray("\v"), QByteArray("\f\f"), QByteArray(" \r\n\v\t")}) {
        // Shown in hexadecimal because these bytes do not print: "\f\f" appears as 0c0c.
        SCOPED_TRACE(corps.toHex().toStdString());
        corpsBrut(QStringLiteral("GET"), QStringLiteral("/shop/produits"), corps, "application/json");
        corpsBrut(QStringLiteral("GET"), QStringLiteral("/sessions/active"), corps, "application/json");
        const auto catalogue = echecDeLecture(shop.getProduits());
        ASSERT_TRUE(catalogue.has_value()) << "read as an empty answer";
        EXPECT_TRUE(catalogue->contains(QStringLiteral("illisible"))) << catalogue->toStdString();
        EXPECT_TRUE(echecDeLecture(sessions.sessionActive(QStringLiteral("b1"))).has_value());
    }
}

} // namespace
