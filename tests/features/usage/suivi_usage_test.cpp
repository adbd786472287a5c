/*
 * Checks how screen visits become named usage events and how the queue of events reaches the
 * server in batches. The fixture connects the tracker to a fake server through callbacks for the
 * signed-in state, the shop and the posting, and tests steer these by changing the fixture's
 * members. A visit joins the queue, the twentieth waiting event starts a send, and a refused batch
 * stays queued for the next one.
 */
#include "features/usage/suivi_usage.h"
#include "framework/http/http_client.h"
#include "support/fake_server.h"
#include "support/test_app.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace Kovalu::Usage {
namespace {

using Testing::FakeServer;

TEST(SuiviUsage, NomsDEcranSansIdentifiant)
{
    struct Cas {
        const char *chemin;
        const char *nom;
    };
    // The GUID becomes ":id" and the query is dropped. Letters are lower-cased, while spaces and
    // accented letters vanish instead of being replaced: "Réglages du jour" gives "rglagesdujour".
    for (const auto &c : std::vector<Cas>{
             {"/sessions/details/0F8FAD5B-D9CB-469F-A165-70867728950E", "ecran:/sessions/details/:id"},
             {"/", "ecran:/"},
             {"", "ecran:/"},
             {"/stock?onglet=2", "ecran:/stock"},
             {"/Réglages du jour", "ecran:/rglagesdujour"},
         })
        EXPECT_EQ(SuiviUsage::nomEcran(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.nom)) << c.chemin;
}

class EnvoiUsage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each request uses up the next status in _reponses, then 200 once the list is empty. The
        // list is read when the request arrives, so a test can fill it after SetUp.
        _server.on("POST", "/api/v1/app/evenements", [this](const auto &) {
            return FakeServer::json(_reponses.empty() ? 200 : _reponses.takeFirst(), QJsonObject{});
        });
        _client = std::make_unique<Http::HttpClient>(Http::HttpOptions{.baseUrl = _server.url("/api/v1")});
        _suivi = std::make_unique<SuiviUsage>(SuiviUsage::Branchements{
            .connecte = [this] { return _connecte; },
            .boutique = [this]() -> QCoro::Task<std::optional<QString>> { co_return _boutique; },
            .poster = [this](QJsonObject corps) -> QCoro::Task<void> {
                co_await _client->post(QStringLiteral("/app/evenements"), corps);
            },
            .version = QStringLiteral("1.3.0"),
        });
    }

    // Holds one entry per request received, refused ones included, so a batch that is sent again
    // appears twice.
    QList<QStringList> lotsRecus() const
    {
        QList<QStringList> lots;
        for (const auto &requete : _server.requests("POST", "/api/v1/app/evenements")) {
            QStringList noms;
            for (const auto &e : requete.json()[u"evenements"].toArray())
                noms << e[u"nom"].toString();
            lots << noms;
        }
        return lots;
    }

    // Both bounds are included. The paths differ from each other because a screen repeated in a
    // row is not queued again.
    void visiter(int de, int a)
    {
        for (int i = de; i <= a; ++i)
            _suivi->ecran(QStringLiteral("/page%1").arg(i));
    }

    void attendreFin()
    {
        ASSERT_TRUE(Testing::waitUntil([&] { return !_suivi->envoiEnCours(); }));
    }

    // Members are destroyed in reverse order: the tracker goes first, then the client and the
    // server its callbacks use. Keep _suivi last.
    FakeServer _server;
    QList<int> _reponses;
    bool _connecte = true;
    std::optional<QString> _boutique = QStringLiteral("b1");
    std::unique_ptr<Http::HttpClient> _client;
    std::unique_ptr<SuiviUsage> _suivi;
};

TEST_F(EnvoiUsage, UnEnvoiALaFoisEtAucunEvenementPosteDeuxFois)
{
    // The second "/a" repeats the current screen and is dropped; the one after "/b" is a new
    // visit. Three events wait, and pages 4 to 20 add seventeen to make twenty.
    _suivi->ecran("/a");
    _suivi->ecran("/a");
    _suivi->ecran("/b");
    _suivi->ecran("/a");
    EXPECT_EQ(_suivi->enAttente(), (QStringList{"ecran:/a", "ecran:/b", "ecran:/a"}));
    EXPECT_TRUE(_suivi->minuteurEnCours());

    visiter(4, 20); // the 20th starts a send
    EXPECT_TRUE(_suivi->envoiEnCours());
    visiter(21, 25); // arrive while the first batch is in flight
    attendreFin();

    const auto lots = lotsRecus();
    ASSERT_EQ(lots.size(), 2);
    EXPECT_EQ(lots[0].size(), 20);
    // The five late events leave in a batch of their own, with no further visit needed to start
    // it.
    EXPECT_EQ(lots[1], (QStringList{"ecran:/page21", "ecran:/page22", "ecran:/page23", "ecran:/page24", "ecran:/page25"}));
    EXPECT_TRUE(_suivi->enAttente().isEmpty());

    const auto corps = _server.requests().front().json().toObject();
    EXPECT_EQ(corps[u"boutique_id"].toString(), "b1");
    EXPECT_EQ(corps[u"plateforme"].toString(), "windows");
    EXPECT_EQ(corps[u"version_app"].toString(), "1.3.0");
    EXPECT_TRUE(corps[u"evenements"][0][u"date"].toString().endsWith(u'Z'));
}

TEST_F(EnvoiUsage, UnLotRefuseResteEnFileEtRepartEntier)
{
    _reponses = {500};
    _boutique.reset();
    visiter(1, 3);
    // The 500 leaves the three events queued and the timer running, so page 4 joins them and the
    // next send carries all four in order.
    Testing::await(_suivi->envoyer());
    EXPECT_EQ(_suivi->enAttente().size(), 3);
    EXPECT_TRUE(_suivi->minuteurEnCours());
    visiter(4, 4);
    Testing::await(_suivi->envoyer());
    const auto lots = lotsRecus();
    ASSERT_EQ(lots.size(), 2);
    EXPECT_EQ(lots[1], (QStringList{"ecran:/page1", "ecran:/page2", "ecran:/page3", "ecran:/page4"}));
    // Without a shop the key is left out of the body altogether.
    EXPECT_FALSE(_server.requests().back().json().toObject().contains(u"boutique_id"));
    EXPECT_TRUE(_suivi->enAttente().isEmpty());
}

TEST_F(EnvoiUsage, SansUtilisateurLaFileGardeLesDeuxCentsDerniers)
{
    _connecte = false;
    // While signed out, events still queue but nothing is posted. The queue keeps 200, so pages 1
    // to 5 of the 205 are lost and page 6 becomes the oldest.
    visiter(1, 205);
    attendreFin();
    EXPECT_TRUE(_server.requests().isEmpty());
    EXPECT_EQ(_suivi->enAttente().size(), 200);
    _connecte = true;
    Testing::await(_suivi->envoyer());
    const auto lots = lotsRecus();
    ASSERT_EQ(lots.size(), 1);
    // All 200 leave in one request: twenty is what triggers a send, not the size limit of a batch.
    EXPECT_EQ(lots[0].size(), 200);
    EXPECT_EQ(lots[0].front(), "ecran:/page6");
}

} // namespace
} // namespace Kovalu::Usage
