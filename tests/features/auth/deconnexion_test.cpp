// Sign-out against the engine and the contract server: what leaves, what goes, what stays, the
// 15 s bound on the push, a sign-out in the middle of a slow pass, and the two steps whose
// failure keeps the user signed in.
#include "features/dashboard/dashboard.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/suivi_envois.h"
#include "features/sync/sync_fixture.h"

#include "core/connexion_google.h"
#include "core/errors/app_exception.h"
#include "support/crochets.h"
#include "support/fake_google_sign_in.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

class DeconnexionTest : public SyncFixture {
protected:
    DeconnexionTest() { reconstruire(); }

    // The container as the application makes it, hooks filled, `avant` winning over them.
    void reconstruire(std::vector<State::Override> avant = {})
    {
        container.reset();
        auto liste = std::move(avant);
        for (auto &o : overrides())
            liste.push_back(std::move(o));
        liste.push_back(Core::googleSignInProvider.overrideWithValue(google));
        container = std::make_unique<State::ProviderContainer>(avecCrochets(std::move(liste)));
        relireSession();
    }

    Auth::AuthNotifier &auth() { return container->read(Auth::authStateProvider.notifier()); }
    std::optional<Models::SessionUser> utilisateur()
    {
        const auto etat = container->read(Auth::authStateProvider);
        return etat.hasValue() ? *etat.valueOrNull() : std::nullopt;
    }
    bool jetonStocke() { return storage->values.contains(QString::fromLatin1(Core::SecureStorageService::kJwt)); }
    qint64 ventesLocales()
    {
        return await(db()->executer([](Local::Requetes &r) {
            qint64 n = 0;
            r.connexion().forEach(u"SELECT COUNT(*) AS n FROM local_ventes"_s, {},
                                  [&](const Sql::Row &l) { n = l.integer("n"); });
            return n;
        }));
    }
    QString cacheTableauDeBord()
    {
        const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        documents.mkpath(u"."_s);
        return documents.filePath(u"dashboard_consolide_b1.json"_s);
    }

    // Starts the sign-out and lets it run until it waits; `fini` is raised when it has ended.
    void lancerDeconnexion(bool &fini, std::exception_ptr &echec)
    {
        auto tache = [](Auth::AuthNotifier &auth, bool &fini, std::exception_ptr &echec) -> QCoro::Task<void> {
            try {
                co_await auth.logout();
            } catch (...) {
                echec = std::current_exception();
            }
            fini = true;
        };
        Async::launch(tache(auth(), fini, echec));
    }

    std::shared_ptr<FakeGoogleSignIn> google = std::make_shared<FakeGoogleSignIn>();
};

TEST_F(DeconnexionTest, EnvoieCeQuiAttendPuisEffaceCeQuiEstEnvoyeEtLaSession)
{
    vendre({.id = u"v1"_s});
    vendre({.id = u"v2"_s});
    QFile cache(cacheTableauDeBord());
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    cache.close();
    Restaurant::suiviEnvois().noter(u"cmd-1"_s, u"statut"_s);
    container->read(Auth::sessionExpiredProvider.notifier()).set(u"pin"_s);

    await(auth().logout());

    EXPECT_EQ(serveur.ventes().size(), 2) << "pushed before anything is deleted";
    EXPECT_EQ(ventesLocales(), 0) << "the sales sent are deleted from the device";
    EXPECT_FALSE(QFile::exists(cacheTableauDeBord()));
    EXPECT_FALSE(Restaurant::suiviEnvois().champsChanges(u"cmd-1"_s));
    EXPECT_EQ(google->deconnexions, 1);
    EXPECT_FALSE(jetonStocke());
    EXPECT_FALSE(container->read(Auth::sessionExpiredProvider));
    EXPECT_FALSE(utilisateur());
}

// Offline the push gives up at once; with a server that takes the request and never answers,
// the wait ends after 15 s of the application's clock. Either way nothing unsent is deleted.
TEST_F(DeconnexionTest, SansReseauOuSansReponseElleFinitEnQuinzeSecondesAuPlusEtGardeToutCeQuiAttend)
{
    struct Cas {
        const char *nom;
        bool horsLigne;
    };
    for (const Cas &cas : {Cas{"hors ligne", true}, Cas{"serveur muet", false}}) {
        SCOPED_TRACE(cas.nom);
        delais.receive = 120s;
        reseau->emettre({cas.horsLigne ? Platform::TypeConnexion::aucune : Platform::TypeConnexion::wifi});
        connecter(QString::fromLatin1(kJeton));
        reconstruire();
        serveur.http().clearRequests();
        if (!cas.horsLigne)
            serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/sync/push"_s), 1, FakeServer::never());
        vendre({.id = QStringLiteral("%1-v1").arg(cas.horsLigne)});
        vendre({.id = QStringLiteral("%1-v2").arg(cas.horsLigne)});
        const qint64 attente = enAttente();

        bool fini = false;
        std::exception_ptr echec;
        lancerDeconnexion(fini, echec);
        if (cas.horsLigne) {
            EXPECT_TRUE(waitUntil([&] { return fini; }));
            EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return !serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty(); }));
            horloge.advance(14'900ms);
            ASSERT_TRUE(waitUntilIdle());
            EXPECT_FALSE(fini) << "still waiting for the push";
            EXPECT_TRUE(utilisateur());
            horloge.advance(200ms);
            EXPECT_TRUE(waitUntil([&] { return fini; }));
        }
        EXPECT_FALSE(echec);
        EXPECT_FALSE(utilisateur());
        EXPECT_FALSE(jetonStocke());
        EXPECT_EQ(enAttente(), attente);
        EXPECT_EQ(ventesLocales(), attente);
    }
}

// The pass that outlives the sign-out keeps the answer already on its way, then stops: its next
// request never leaves, above all not with the token of whoever signs in next.
TEST_F(DeconnexionTest, UnePasseLenteNeSupprimeRienEtNeRepartJamaisAvecLeJetonDuSuivant)
{
    for (int i = 0; i < 25; ++i)
        vendre({.id = QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')),
                .date = QDateTime(QDate(2025, 3, 9), QTime(9, i))});
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(1'200ms));

    bool fini = false;
    std::exception_ptr echec;
    lancerDeconnexion(fini, echec);
    ASSERT_TRUE(waitUntil([&] { return !serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty(); }));
    horloge.advance(Auth::AuthNotifier::kDelaiEnvoiDeconnexion);
    ASSERT_TRUE(waitUntil([&] { return fini; }));
    EXPECT_FALSE(echec);
    EXPECT_FALSE(utilisateur());
    EXPECT_EQ(enAttente(), 25) << "nothing waiting is deleted";

    serveur.ajouterCompte(u"jwt-yao"_s, {u"b1"_s});
    connecter(u"jwt-yao"_s, u"MANAGER"_s);
    ASSERT_TRUE(utilisateur());
    // The late answer is still written: the first 20 are marked, the other 5 wait.
    ASSERT_TRUE(waitUntil([&] { return enAttente() == 5; }));
    // The pass has written its answer; what it would do next starts from here, on this thread.
    ASSERT_TRUE(waitUntilIdle());
    await(db()->executer([](Local::Requetes &) {}));
    ASSERT_TRUE(waitUntilIdle());
    const auto envois = serveur.requetes(u"POST"_s, u"/sync/push"_s);
    ASSERT_EQ(envois.size(), 1);
    EXPECT_EQ(envois.first().header(u"Authorization"_s), u"Bearer jwt-awa"_s);

    EXPECT_EQ(push(), 5) << "the next user's own push sends the rest";
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/sync/push"_s).last().header(u"Authorization"_s), u"Bearer jwt-yao"_s);
    EXPECT_EQ(serveur.ventes().size(), 25);
}

// Training that cannot end, or session keys that cannot be deleted: the user stays signed in.
TEST_F(DeconnexionTest, UnEchecEnFinDeFormationOuALEffacementDesClesLaisseLUtilisateurConnecte)
{
    vendre({.id = u"v1"_s});

    reconstruire({Auth::avantFinDeSessionProvider.overrideWithValue(
        Auth::AvantFinDeSession([](State::ProviderContainer &) -> QCoro::Task<void> {
            throw Core::UnknownException(u"Fichier de formation verrouillé."_s);
            co_return;
        }))});
    EXPECT_THROW(await(auth().logout()), Core::UnknownException);
    EXPECT_TRUE(utilisateur());
    EXPECT_TRUE(jetonStocke());
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty()) << "nothing after the first step";
    EXPECT_EQ(google->deconnexions, 0);

    reconstruire();
    storage->failWrites = true;
    EXPECT_THROW(await(auth().logout()), Core::UnknownException);
    storage->failWrites = false;
    EXPECT_TRUE(utilisateur());
    EXPECT_TRUE(jetonStocke());
    EXPECT_EQ(serveur.ventes().size(), 1) << "the steps before it ran";
}

} // namespace
