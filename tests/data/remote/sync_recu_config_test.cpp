// The engine's bulk calls and the receipt settings' server copy: paths, bodies and readings.
#include "remote_fixture.h"

#include "core/errors/app_exception.h"
#include "core/json/json_format_error.h"
#include "data/remote/recu_config_api.h"
#include "data/remote/sync_api.h"
#include "support/fake_clock.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

// QJsonDocument::fromJson() gives a null document for invalid text, and object() then gives an
// empty object. A slip in a literal therefore shows up as missing keys in the checks, not as a
// parse error here.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// The space in "b 1" makes the pull test cover an id that has to be escaped in a URL. The
// unreadable-catalogue test cuts this same object in half.
const QJsonObject kCatalogue{
    {"boutique_id", "b 1"},
    {"server_time", "2025-03-09T08:00:00Z"},
    {"produits", QJsonArray{QJsonObject{{"id", "p1"}, {"nom", "Savon"}, {"prix_vente_suggere", 500},
                                        {"stock_actuel", 4}, {"stock_alerte", 1}}}},
    {"categories", QJsonArray{QJsonObject{{"id", "c1"}, {"nom", "Hygiène"}}}},
};

class SyncApiTest : public Testing::RemoteTest {
protected:
    SyncApi sync{http};
    RecuConfigApi recu{http};
};

TEST_F(SyncApiTest, PullAsksForTheShopAndReadsItsCatalogue)
{
    repond("GET", "/sync/pull", kCatalogue);
    const auto catalogue = await(sync.pull("b 1"));
    EXPECT_EQ(ordreQuery(), QStringList{"boutique_id=b 1"});
    ASSERT_EQ(catalogue.produits.size(), 1);
    EXPECT_EQ(catalogue.produits[0].stockActuel, 4);
    EXPECT_EQ(catalogue.categories[0].nom, "Hygiène");
}

// A catalogue the device cannot read must fail the pull: read as empty, it would delete the shop's products.
TEST_F(SyncApiTest, AnUnreadableCatalogueFailsThePull)
{
    const QByteArray complet = QJsonDocument(kCatalogue).toJson(QJsonDocument::Compact);
    // In order: JSON cut halfway, no text at all, a page that is not JSON, JSON whose root is an
    // array, and a well-formed object without "produits". The last is the subtle one: a missing
    // product list must not pass for an empty one.
    const QList<QByteArray> corps{complet.left(complet.size() / 2), "", "<html>Bad gateway</html>", "[]",
                                  R"({"boutique_id": "b 1", "server_time": "2025-03-09T08:00:00Z", "categories": []})"};
    for (const QByteArray &texte : corps) {
        // Status 200 and the JSON content type are the same on each pass, so the body alone can
        // make the pull fail. The text is captured by value because the handler outlives this
        // statement.
        server.on("GET", api("/sync/pull"), [texte](const Testing::FakeServer::Request &) {
            return Testing::FakeServer::text(200, texte, "application/json");
        });
        EXPECT_THROW(await(sync.pull("b 1")), Json::JsonFormatError) << texte.toStdString();
    }
}

TEST_F(SyncApiTest, PushSendsTheRequestAsIsAndReadsTheResults)
{
    repond("POST", "/sync/push", object(R"({"ventes": [{"id_local_smartphone": "v1", "vente_id": "s1", "numero": 7}]})"));
    const Models::SyncPushRequest requete{
        .boutiqueId = "b1",
        .ventes = {Models::VenteIn{.idLocal = "v1", .dateVente = QDateTime(QDate(2025, 3, 9), QTime(8, 0), Qt::UTC),
                                   .modePaiement = "ESPECES"}},
    };
    const auto reponse = await(sync.push(requete));
    EXPECT_EQ(seule().method, "POST");
    // The expected body comes from the request's own toJson(), so this checks that push() neither
    // adds nor drops anything, not how the keys are spelled.
    EXPECT_EQ(corps(), requete.toJson());
    ASSERT_EQ(reponse.ventes.size(), 1);
    EXPECT_EQ(reponse.ventes[0].venteId, "s1");
    EXPECT_EQ(reponse.ventes[0].numero, 7);
    // The answer has no "depenses" key: here a missing list reads as empty, unlike "produits" in a
    // pull.
    EXPECT_TRUE(reponse.depenses.isEmpty());
}

// The engine tells a refusal from an outage by the status: both must come through.
TEST_F(SyncApiTest, PushFailuresKeepTheirStatus)
{
    struct Cas {
        int statut;
        QJsonObject corps;
        Core::AppException::Kind genre;
        QString message;
    };
    // The status decides the kind and the body's "detail" the message: 503 with "Maintenance" is
    // Server with that text, while 500 with an empty body falls back to the default text of
    // Server.
    const QList<Cas> cas{
        {422, {{"detail", "Produit inconnu : p9"}}, Core::AppException::Kind::Unknown, "Produit inconnu : p9"},
        {500, {}, Core::AppException::Kind::Server, Core::AppException::defaultMessage(Core::AppException::Kind::Server)},
        {503, {{"detail", "Maintenance"}}, Core::AppException::Kind::Server, "Maintenance"},
    };
    for (const Cas &c : cas) {
        repond("POST", "/sync/push", c.corps, c.statut);
        try {
            await(sync.push({.boutiqueId = "b1"}));
            // Reached when no exception came. Unlike FAIL(), ADD_FAILURE() does not leave the
            // test, so the remaining statuses still run.
            ADD_FAILURE() << c.statut;
        } catch (const Core::AppException &erreur) {
            EXPECT_EQ(erreur.kind(), c.genre);
            EXPECT_EQ(erreur.status(), c.statut);
            EXPECT_EQ(erreur.message(), c.message);
        }
    }
    // An answer without a body is an error, not a push with no results.
    repondVide("POST", "/sync/push");
    EXPECT_THROW(await(sync.push({.boutiqueId = "b1"})), Json::JsonFormatError);
}

TEST_F(SyncApiTest, ReceiptSettingsReadWithTheirDefaults)
{
    repond("GET", "/boutiques/b/1/recu-config",
           object(R"({"nom_boutique": "Chez Awa", "adresse": null, "couleur_principale": "#1B6B2F",
                      "afficher_logo": false, "updated_at": "2025-03-09T08:00:00Z"})"));
    const auto lue = await(recu.get("b/1"));
    // The slash of the id must travel as %2F: sent bare, it would split the id into two path
    // segments and address another route.
    EXPECT_EQ(cheminEncode(), "/api/v1/boutiques/b%2F1/recu-config");
    ASSERT_TRUE(lue);
    // "adresse" is null in the answer and left out here, so null has to read as the struct's own
    // default.
    EXPECT_EQ(*lue, (RecuConfigDistante{.nomBoutique = "Chez Awa", .afficherLogo = false, .couleurPrincipale = "#1B6B2F",
                                        .updatedAt = QDateTime(QDate(2025, 3, 9), QTime(8, 0), Qt::UTC)}));

    // These bodies mean that the shop has no stored settings, hence an empty optional and no
    // exception. A field of the wrong type, below, does throw.
    for (const QJsonValue &rien : {QJsonValue(QJsonValue::Null), QJsonValue(QJsonArray{}), QJsonValue("")}) {
        repond("GET", "/boutiques/b1/recu-config", rien);
        EXPECT_FALSE(await(recu.get("b1")));
    }
    repond("GET", "/boutiques/b1/recu-config", object(R"({"entete": 12})"));
    EXPECT_THROW(await(recu.get("b1")), Json::JsonFormatError);
    repond("GET", "/boutiques/b1/recu-config", object(R"({"afficher_vendeur": "oui"})"));
    EXPECT_THROW(await(recu.get("b1")), Json::JsonFormatError);

    // Taken before the call: an unreadable date is replaced by the time of reading, which cannot
    // be earlier than this.
    const QDateTime avant = QDateTime::currentDateTime();
    repond("GET", "/boutiques/b1/recu-config", object(R"({"updated_at": "hier"})"));
    const auto sansDate = await(recu.get("b1"));
    EXPECT_EQ(sansDate->piedMessage, "Merci pour votre achat !");
    EXPECT_GE(sansDate->updatedAt, avant);
}

TEST_F(SyncApiTest, ReceiptSettingsPutSendsTheNineKeysOnly)
{
    repond("PUT", "/boutiques/b1/recu-config", object(R"({"nom_boutique": "Chez Awa"})"));
    const RecuConfigDistante reglages{.nomBoutique = "Chez Awa", .entete = "Cocody\nRue 12",
                                      .couleurSecondaire = "#B45309",
                                      .updatedAt = QDateTime(QDate(2025, 3, 9), QTime(8, 0), Qt::UTC)};
    EXPECT_EQ(await(recu.put("b1", reglages)).nomBoutique, "Chez Awa");
    // updatedAt is set in reglages yet absent here. Unset texts go out as "" or as their default,
    // and the unset colour as null, so no key is left out.
    EXPECT_EQ(corps(), object(R"({"nom_boutique": "Chez Awa", "adresse": "", "telephone": "", "entete": "Cocody\nRue 12",
                                  "pied_message": "Merci pour votre achat !", "afficher_logo": true,
                                  "afficher_vendeur": true, "couleur_principale": null, "couleur_secondaire": "#B45309"})"));
    repondVide("PUT", "/boutiques/b1/recu-config");
    EXPECT_THROW(await(recu.put("b1", reglages)), Json::JsonFormatError);
}

// The api is remade with the session while its calls may be out: an answer that comes after it
// has gone still reads, dated by its clock.
TEST_F(SyncApiTest, ReceiptSettingsCallsOutliveTheirApi)
{
    const auto horloge = std::make_shared<Testing::FakeClock>();
    repond("GET", "/boutiques/b1/recu-config", object(R"({"nom_boutique": "Chez Awa"})"));
    repond("PUT", "/boutiques/b1/recu-config", object(R"({"nom_boutique": "Chez Awa"})"));
    auto api = std::make_unique<RecuConfigApi>(http, horloge);
    auto lecture = api->get("b1");
    auto envoi = api->put("b1", RecuConfigDistante{.nomBoutique = "Chez Awa"});
    // Both tasks were created before the api is destroyed and are awaited after it, so they must
    // hold what they need, the clock included, and not reach back into the api.
    api.reset();
    const auto lue = await(std::move(lecture));
    const auto envoyee = await(std::move(envoi));
    ASSERT_TRUE(lue);
    // The answer carries no "updated_at", so the date has to come from the clock, converted to
    // local time.
    EXPECT_EQ(lue->updatedAt, horloge->now().toLocalTime());
    EXPECT_EQ(envoyee.nomBoutique, "Chez Awa");
    EXPECT_EQ(envoyee.updatedAt, horloge->now().toLocalTime());
}

} // namespace
