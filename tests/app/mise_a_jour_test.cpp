#include "app/mise_a_jour_gate.h"
#include "features/updates/installateur_mise_a_jour.h"
#include "framework/http/http_client.h"
#include "support/fake_app_lifecycle.h"
#include "support/fake_server.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using Testing::FakeServer;

bool montre(QWidget *racine, const QString &texte)
{
    for (auto *label : racine->findChildren<QLabel *>())
        if (label->isVisibleTo(racine) && label->text().contains(texte))
            return true;
    return false;
}

class Gate : public ::testing::Test {
protected:
    std::unique_ptr<MiseAJourGate> gate(const QUrl &base, std::shared_ptr<Platform::AppLifecycle> cycle = {})
    {
        _client = std::make_unique<Http::HttpClient>(Http::HttpOptions{.baseUrl = base});
        auto g = std::make_unique<MiseAJourGate>(
            new QLabel("pages"), [this] { return Updates::verifierMiseAJour(*_client, QStringLiteral("1.3.0")); },
            nullptr, nullptr, std::move(cycle));
        g->resize(1280, 720);
        g->show();
        return g;
    }
    void versions(const char *minimum, const char *recente, const char *message = "")
    {
        const QJsonObject corps{{"version_min", minimum}, {"version_recente", recente}, {"message", message}};
        _server.on("GET", "/api/v1/app/version", [corps](const auto &) { return FakeServer::json(200, corps); });
    }

    FakeServer _server;
    std::unique_ptr<Http::HttpClient> _client;
};

TEST_F(Gate, BloqueSousLeMinimum)
{
    versions("1.4.0", "1.4.0");
    auto g = gate(_server.url("/api/v1"));
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "EcranMiseAJour");
    EXPECT_FALSE(g->enfant()->isVisible()) << "the pages stay alive behind the page, out of reach";
    EXPECT_TRUE(montre(g.get(), "Mise à jour nécessaire"));
    EXPECT_TRUE(montre(g.get(), "(1.3.0) n'est plus prise en charge"));

    _server.on("GET", "/api/v1/app/version", [](const auto &) { return FakeServer::json(503, QJsonObject{}); });
    Testing::await(g->verifier());
    EXPECT_EQ(g->couverture(), nullptr) << "a failed re-check lifts the page";
    EXPECT_TRUE(g->enfant()->isVisible());
}

TEST_F(Gate, ProposeSousLaVersionRecenteEtSeLaissePlusTard)
{
    versions("1.2.0", "1.4.0", "Nouveautés du mois");
    auto g = gate(_server.url("/api/v1"));
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "FenetreMiseAJour");
    EXPECT_TRUE(g->enfant()->isVisible());
    EXPECT_TRUE(montre(g.get(), "Nouvelle version 1.4.0"));
    EXPECT_TRUE(montre(g.get(), "Nouveautés du mois"));
    QAbstractButton *plusTard = nullptr;
    for (auto *b : g->findChildren<QAbstractButton *>())
        if (b->text() == "Plus tard")
            plusTard = b;
    ASSERT_TRUE(plusTard);
    plusTard->click();
    EXPECT_EQ(g->couverture(), nullptr);
    Testing::await(g->verifier());
    EXPECT_EQ(g->couverture(), nullptr) << "put off until the next start";
}

TEST_F(Gate, LaisseTravaillerQuandLeServeurEstInjoignable)
{
    auto g = gate(QUrl("http://127.0.0.1:9/api/v1"));
    Testing::await(g->verifier());
    EXPECT_FALSE(g->resultat());
    EXPECT_EQ(g->couverture(), nullptr);
    EXPECT_TRUE(g->enfant()->isVisible());
}

// Each return to the foreground asks again; leaving it, or staying in it, asks nothing.
TEST_F(Gate, VerifieAChaqueRetourAuPremierPlan)
{
    versions("1.4.0", "1.4.0");
    auto cycle = std::make_shared<Testing::FakeAppLifecycle>();
    auto g = gate(_server.url("/api/v1"), cycle);
    const auto verifications = [&] { return _server.requests("GET", "/api/v1/app/version").size(); };
    ASSERT_TRUE(Testing::waitUntil([&] { return g->resultat().has_value(); }));
    ASSERT_EQ(verifications(), 1) << "the check at start";

    struct Pas {
        bool premierPlan;
        qsizetype verifications;
    };
    const std::vector<Pas> pas = {{false, 1}, {true, 2}, {true, 2}, {false, 2}, {false, 2}, {true, 3}};
    for (size_t i = 0; i < pas.size(); ++i) {
        cycle->setForeground(pas[i].premierPlan);
        if (pas[i].premierPlan)
            Testing::waitUntil([&] { return verifications() >= pas[i].verifications; }, std::chrono::milliseconds(500));
        QCoreApplication::processEvents();
        EXPECT_EQ(verifications(), pas[i].verifications) << "step " << i + 1;
    }
    ASSERT_TRUE(Testing::waitUntil([&] { return g->couverture() != nullptr; }));
    EXPECT_EQ(g->couverture()->objectName(), "EcranMiseAJour") << "the answer of a re-check is shown";
}

TEST(Installateur, RefuseLesAdressesEtVersionsDangereusesEtNeGardeQueLesFichiersComplets)
{
    Testing::TempDir temp;
    InstallateurMiseAJour installateur(temp.path());
    const auto echoue = [&](const char *adresse, const char *version) {
        try {
            Testing::await(installateur.telecharger(QUrl(adresse), version, {}));
        } catch (const Updates::ErreurMiseAJour &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(echoue("http://kovalu.ci/k.exe", "1.4.0"), "Adresse de téléchargement refusée");
    EXPECT_EQ(echoue("https://kovalu.ci/k.exe", "../../x"), "Numéro de version invalide");
    EXPECT_EQ(echoue("https://kovalu.ci/k.exe", "1.4.0\\..\\x"), "Numéro de version invalide");
    EXPECT_TRUE(QDir(installateur.dossier()).isEmpty() || !QDir(installateur.dossier()).exists());

    QFile petit(temp.path() + "/mises_a_jour/Kovalu-Setup-1.4.0.exe");
    QDir().mkpath(temp.path() + "/mises_a_jour");
    ASSERT_TRUE(petit.open(QIODevice::WriteOnly));
    petit.write(QByteArray(InstallateurMiseAJour::kTailleMinimale - 1, 'x'));
    petit.close();
    EXPECT_THROW(installateur.installer(petit.fileName()), Updates::ErreurMiseAJour) << "a short file is never started";
    ASSERT_TRUE(petit.open(QIODevice::Append));
    petit.write("x");
    petit.close();
    EXPECT_THROW(installateur.installer(petit.fileName()), Updates::ErreurMiseAJour) << "unsigned: never started";
}

} // namespace
} // namespace Kovalu::App
