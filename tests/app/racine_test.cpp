// The root application with the full route table: the update gate in the page chain and every
// route change reported as a screen visit, over a loopback server.
#include "app/app_router.h"
#include "app/kovalu_app.h"
#include "app/mise_a_jour_gate.h"
#include "core/liens_externes.h"
#include "features/formation/bandeau_formation.h"
#include "features/usage/suivi_usage_provider.h"
#include "shared/app_snackbar.h"
#include "support/captures.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>

#include <gtest/gtest.h>

namespace Kovalu::App {
namespace {

using Testing::FakeServer;
using namespace Testing::Coque;

// Starts the root application with an owner's session already saved and checks what surrounds the
// pages: the mandatory update cover, the reporting of screen visits and the desktop bar's
// synchronisation button. SetUp seeds the store and the routes common to all tests; a test that
// needs a version reply adds it before demarrer(), since the application asks for it on its own
// once running. The server records requests and the link launcher records opened addresses, so
// results are read from those two as well as from the widgets.
class Racine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The token and shop id set here come back in the visits test, as the Bearer header and
        // the boutique_id of the request.
        _store->values.insert(QStringLiteral("kovalu_jwt"), QStringLiteral("jwt-1"));
        _store->values.insert(QStringLiteral("kovalu_role"), QStringLiteral("OWNER"));
        _store->values.insert(QStringLiteral("kovalu_nom"), QStringLiteral("Awa Koné"));
        _store->values.insert(QStringLiteral("kovalu_boutique_id"), QStringLiteral("B1"));
        _serveur.on("GET", "/api/v1/app/annonces", [](const auto &) { return FakeServer::json(200, QJsonArray{}); });
        _serveur.on("POST", "/api/v1/app/evenements", [](const auto &) { return FakeServer::json(200, QJsonObject{}); });
    }

    // The caller owns the result. Being a local of the test body, it is destroyed before the
    // fixture's server, store and launcher.
    std::unique_ptr<KovaluApp> demarrer()
    {
        auto app = std::make_unique<KovaluApp>(std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(std::shared_ptr<Platform::SecureStorage>(_store)),
            Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(_liens)),
            clientVers(_serveur)}));
        app->resize(1280, 720);
        app->show();
        // EXPECT and not ASSERT, because the fatal form can only be used in a function returning
        // void.
        EXPECT_TRUE(Testing::waitUntil([&] { return app->estRoutee(); }));
        return app;
    }

    FakeServer _serveur;
    std::shared_ptr<Testing::FakeSecureStorage> _store = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<LiensNotes> _liens = std::make_shared<LiensNotes>();
};

QAbstractButton *bouton(QWidget *racine, const QString &texte)
{
    // isVisibleTo() ignores whether racine itself is on screen and looks only at the widgets
    // between it and the button. Searching from the cover keeps buttons of the pages beneath out
    // of the result.
    for (auto *b : racine->findChildren<QAbstractButton *>())
        if (b->text() == texte && b->isVisibleTo(racine))
            return b;
    return nullptr;
}

TEST_F(Racine, LaMiseAJourObligatoireCouvreToutEtOffreLaPageDeTelechargement)
{
    // Both versions are set to 99.0.0, far above the running one, so the update is mandatory and
    // not merely offered.
    _serveur.on("GET", "/api/v1/app/version", [](const auto &) {
        return FakeServer::json(200, QJsonObject{{"version_min", "99.0.0"},
                                                 {"version_recente", "99.0.0"},
                                                 {"url_mise_a_jour", "https://kovalu.app/telecharger"},
                                                 {"url_installateur_windows", "https://kovalu.app/Kovalu-Setup.exe"}});
    });
    auto app = demarrer();
    // Outside in: training banner, update gate, synchronisation starter, till lock, the pages.
    auto *gate = app->findChild<MiseAJourGate *>();
    ASSERT_NE(gate, nullptr);
    auto *bandeau = app->findChild<Formation::BandeauFormation *>();
    ASSERT_NE(bandeau, nullptr);
    // Comparing pointers proves the nesting: the gate found from the application is the very one
    // inside the banner.
    EXPECT_EQ(bandeau->findChild<MiseAJourGate *>(), gate);
    EXPECT_NE(qobject_cast<SyncInitializer *>(gate->enfant()), nullptr);
    // The lock is searched for at any depth under the gate, as the synchronisation starter stands
    // between them.
    EXPECT_NE(gate->enfant()->findChild<QWidget *>(QStringLiteral("app-lock-gate")), nullptr);

    // The cover appears only after the version reply has come back, so it is polled for. Until
    // then couverture() is null.
    ASSERT_TRUE(Testing::waitUntil([&] { return gate->couverture() != nullptr; }));
    EXPECT_EQ(gate->couverture()->objectName(), QStringLiteral("EcranMiseAJour"));
    // The pages are hidden as well as covered, so nothing beneath can be seen or clicked.
    EXPECT_FALSE(gate->enfant()->isVisible());
    ASSERT_EQ(_serveur.requests("GET", "/api/v1/app/version").size(), 1);
    Testing::capture(*app, QStringLiteral("mise_a_jour_obligatoire"));

    // No installer is published for this platform: the button leads to the download page.
    auto *maj = bouton(gate->couverture(), QStringLiteral("Mettre à jour"));
    ASSERT_NE(maj, nullptr);
    maj->click();
    // Checked without waiting: the launcher is called during the click itself.
    ASSERT_EQ(_liens->ouverts.size(), 1);
    EXPECT_EQ(_liens->ouverts.front(), QUrl("https://kovalu.app/telecharger"));
    EXPECT_NE(bouton(gate->couverture(), QStringLiteral("Mettre à jour")), nullptr) << "nothing downloaded";
}

// The address comes from the server's reply, so its scheme is checked before it is handed to the
// system. A file: address must leave the launcher untouched.
TEST_F(Racine, UnePageDeTelechargementQuiNEstPasDuWebNEstPasOuverte)
{
    _serveur.on("GET", "/api/v1/app/version", [](const auto &) {
        return FakeServer::json(200, QJsonObject{{"version_min", "99.0.0"},
                                                 {"version_recente", "99.0.0"},
                                                 {"url_mise_a_jour", "file:///etc/passwd"}});
    });
    auto app = demarrer();
    auto *gate = app->findChild<MiseAJourGate *>();
    ASSERT_TRUE(Testing::waitUntil([&] { return gate->couverture() != nullptr; }));
    bouton(gate->couverture(), QStringLiteral("Mettre à jour"))->click();
    // An empty list right after the click is meaningful, because the previous test shows that an
    // accepted address is recorded at once.
    EXPECT_TRUE(_liens->ouverts.isEmpty());
}

// Visits wait in a queue until envoyer() posts them together, so the test reads the queue first
// and the request afterwards.
TEST_F(Racine, ChaqueChangementDeRouteEstUneVisiteEnvoyeeAvecLaBoutique)
{
    auto app = demarrer();
    auto router = app->container().read(appRouterProvider);
    auto suivi = app->container().read(Usage::suiviUsageProvider);
    router->go(QStringLiteral("/caisse"));
    router->go(QStringLiteral("/stock"));
    router->go(QStringLiteral("/caisse"));
    router->go(QStringLiteral("/login")); // redirected home: the visit is the page shown
    QCoreApplication::processEvents();
    // Start-up on the dashboard is the first visit. The three go() calls that follow add caisse,
    // stock and caisse again, with no merging of repeats, and /login ends on the dashboard, which
    // makes five in order.
    EXPECT_EQ(suivi->enAttente(), (QStringList{"ecran:/dashboard", "ecran:/caisse", "ecran:/stock", "ecran:/caisse",
                                               "ecran:/dashboard"}));

    Testing::await(suivi->envoyer());
    const auto envois = _serveur.requests("POST", "/api/v1/app/evenements");
    // Fatal on purpose: front() below is undefined on an empty list. A single request also shows
    // that the five visits travel as one batch.
    ASSERT_EQ(envois.size(), 1);
    const auto corps = envois.front().json().toObject();
    EXPECT_EQ(corps.value("boutique_id").toString(), QStringLiteral("B1"));
    EXPECT_EQ(corps.value("plateforme").toString(), QStringLiteral("windows"));
    EXPECT_EQ(corps.value("evenements").toArray().size(), 5);
    EXPECT_EQ(envois.front().header("authorization"), QStringLiteral("Bearer jwt-1"));
    // The queue is emptied after a successful send, so the same visits would not be posted twice.
    EXPECT_TRUE(suivi->enAttente().isEmpty());
}

TEST_F(Racine, LaBarreDuBureauSuitLesEnvoisEnAttente)
{
    auto app = demarrer();
    QWidget *synchro = nullptr;
    // The button may not exist yet when the application is first routed, so the search is repeated
    // and its result kept for the steps below.
    ASSERT_TRUE(Testing::waitUntil([&] {
        synchro = app->findChild<QWidget *>(QStringLiteral("synchro"));
        return synchro != nullptr;
    }));
    EXPECT_EQ(synchro->toolTip(), QStringLiteral("Tout est envoyé"));
    Testing::capture(*app, QStringLiteral("racine_bureau_1280"));

    // "Send now" says what it did: nothing waited, so everything is up to date.
    static_cast<QAbstractButton *>(synchro)->click();
    QStringList textes;
    ASSERT_TRUE(Testing::waitUntil([&] {
        // Cleared on each poll, so the list holds the labels of one toast and not a mix gathered
        // over several attempts.
        textes.clear();
        if (QWidget *toast = Shared::AppSnackbar::courant())
            for (auto *l : toast->findChildren<QLabel *>())
                textes << l->text();
        return !textes.isEmpty();
    }));
    // With an empty queue, a message saying that sending has finished would claim work that never
    // took place.
    EXPECT_FALSE(textes.contains(QStringLiteral("Envoi terminé."))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Tout est à jour."))) << textes.join(u'|').toStdString();
    // Hidden before resizing so that it stays out of the narrow capture and does not linger into
    // another test.
    Shared::AppSnackbar::masquer();
    app->resize(420, 800);
    // Lets the pending resize and layout events run, so the capture shows the 420-pixel
    // arrangement.
    QCoreApplication::processEvents();
    Testing::capture(*app, QStringLiteral("racine_etroite"));
}

} // namespace
} // namespace Kovalu::App
