// The development demo server: the program itself, started on a free port, against the real
// services (sign-in, the local database, the engine's push, the sales list), and its seeded
// accounts, its refusals and its address.
#include "demo/comptes_demo.h"
#include "demo/donnees_demo.h"

#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/remote/sessions_api.h"
#include "data/remote/ventes_api.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "framework/http/http_error.h"
#include "support/contract_server.h"
#include "support/contract_server_restaurant.h"
#include "framework/state/await_value.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

QString texte(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// kovalu-demo-server on a free port, stopped with the test.
class Programme {
public:
    explicit Programme(QStringList arguments = {u"--port"_s, u"0"_s})
    {
        _processus.start(QString::fromUtf8(KOVALU_DEMO_SERVER), arguments);
        _processus.waitForStarted();
    }
    ~Programme()
    {
        if (_processus.state() != QProcess::NotRunning) {
            _processus.terminate();
            _processus.waitForFinished(5'000);
        }
    }

    // Its start-up lines, until the one giving its address; that address ("…/api/v1"), or empty.
    QString adresse()
    {
        static const QRegularExpression kEcoute(u"Écoute sur (http://\\S+/api/v1)"_s);
        while (_processus.state() == QProcess::Running || _processus.bytesAvailable() > 0) {
            while (_processus.canReadLine()) {
                const QString ligne = QString::fromUtf8(_processus.readLine());
                _sortie += ligne;
                if (const auto trouve = kEcoute.match(ligne); trouve.hasMatch())
                    return trouve.captured(1);
            }
            if (!_processus.waitForReadyRead(5'000))
                break;
        }
        return {};
    }
    QString sortie() const { return _sortie; }
    QProcess &processus() { return _processus; }

private:
    QProcess _processus;
    QString _sortie;
};

class ServeurDemoTest : public ::testing::Test {
protected:
    std::unique_ptr<State::ProviderContainer> conteneurVers(const QString &adresse)
    {
        static int numero = 0;
        const QString nomBase = QStringLiteral("demo_%1").arg(++numero);
        return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) { return Core::clientServeur(ref, adresse); }),
            Local::appDatabaseProvider.overrideWith([nomBase](State::Ref &ref) {
                auto base = std::make_shared<Local::AppDatabase>(nomBase);
                ref.onDispose([base] { base->close(); });
                return base;
            }),
        });
    }

    std::optional<Models::SessionUser> utilisateur(State::ProviderContainer &container)
    {
        waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); });
        const auto etat = container.read(Auth::authStateProvider);
        return etat.hasValue() ? *etat.valueOrNull() : std::nullopt;
    }

    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeConnectivity> reseau = std::make_shared<FakeConnectivity>();
};

TEST_F(ServeurDemoTest, LeProprietaireSeConnecteOuvreSaCaisseVendEtLaVenteArriveAvecSonNumero)
{
    Programme programme;
    const QString adresse = programme.adresse();
    ASSERT_FALSE(adresse.isEmpty()) << programme.sortie().toStdString();
    EXPECT_TRUE(programme.sortie().contains(u"pour le développement uniquement"_s));
    EXPECT_TRUE(adresse.startsWith(u"http://127.0.0.1:"_s));
    auto container = conteneurVers(adresse);
    const QString boutique = texte(Demo::kBoutiqueId);

    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kProprietaireMotDePasse)));
    const auto proprietaire = utilisateur(*container);
    ASSERT_TRUE(proprietaire);
    EXPECT_EQ(proprietaire->nom, texte(Demo::kProprietaireNom));
    EXPECT_TRUE(proprietaire->isOwner());
    EXPECT_EQ(await(State::awaitValue(*container, Auth::currentBoutiqueIdProvider)), boutique);
    // The shop has a trade, so the owner goes to the till rather than to the trade question.
    const auto fiche = await(State::awaitValue(*container, Auth::boutiqueInfoProvider));
    ASSERT_TRUE(fiche);
    EXPECT_EQ(fiche->metier, std::optional(u"BOUTIQUE"_s));

    // The till's chips read the shop's rayons from the server at once, before any pull.
    {
        auto ecoute = container->listen(Catalogue::categoriesProvider, [](const auto &) {});
        waitUntil([&] { return container->read(Catalogue::categoriesProvider).hasValue(); });
        EXPECT_FALSE(container->read(Catalogue::categoriesProvider).requireValue().empty());
    }

    // The seeded catalogue comes down whole: a dozen products, the carton level, the telephones.
    auto base = container->read(Local::appDatabaseProvider);
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());
    const auto compter = [&](const QString &table) {
        return await(base->executer([table](Local::Requetes &r) {
            qint64 n = 0;
            r.connexion().forEach(u"SELECT COUNT(*) AS n FROM "_s + table, {}, [&](const Sql::Row &l) { n = l.integer("n"); });
            return n;
        }));
    };
    EXPECT_EQ(compter(u"local_produits"_s), 12);
    EXPECT_EQ(compter(u"local_conditionnements"_s), 1);
    EXPECT_EQ(compter(u"local_produit_unites"_s), 3);

    // The till opens its cash session on the device, and sells in it.
    const QString sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto session = Local::LocalSessionsCompanion::insert(sessionId, boutique, proprietaire->nom);
    session.dateOuverture = QDateTime::currentDateTimeUtc().addSecs(-3'600);
    session.montantInitial = 10'000.0;
    await(base->upsertSession(session));
    const QString idLocal = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto vente = Local::LocalVentesCompanion::insert(idLocal, boutique, u"ESPECES"_s);
    vente.dateVente = QDateTime::currentDateTimeUtc();
    vente.montantTotal = 9'000.0;
    vente.sessionId = std::optional(sessionId);
    auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), 4'500.0);
    ligne.produitId = std::optional(u"demo-riz"_s);
    ligne.quantite = 2;
    await(base->enregistrerVente(vente, {ligne}));

    EXPECT_EQ(await(container->read(Sync::syncServiceProvider)->pushPending()), 2) << "the session opened, then its sale";

    auto active = container->read(Remote::sessionsApiProvider)->sessionActive(boutique);
    const auto ouverte = await(std::move(active));
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(ouverte->session.id, sessionId);
    EXPECT_EQ(ouverte->session.utilisateurNom, texte(Demo::kProprietaireNom));

    auto liste = container->read(Remote::ventesApiProvider)->listVentes(boutique, 20);
    const auto surLeServeur = await(std::move(liste));
    ASSERT_EQ(surLeServeur.ventes.size(), 1);
    const auto &prise = surLeServeur.ventes.first();
    EXPECT_EQ(prise.montantTotal, 9'000.0);
    EXPECT_EQ(prise.modePaiement, u"ESPECES"_s);
    ASSERT_TRUE(prise.numero);
    const auto locale = await(base->executer([idLocal](Local::Requetes &r) { return r.getVente(idLocal); }));
    ASSERT_TRUE(locale);
    EXPECT_TRUE(locale->synced);
    EXPECT_EQ(locale->serverVenteId, prise.id);
    EXPECT_EQ(locale->numero, *prise.numero);
    EXPECT_EQ(await(base->nombreElementsEnAttente()), 0);
}

// The accounts it prints sign in; what it does not know is refused as the real server would.
TEST_F(ServeurDemoTest, LesComptesDeDemonstrationSeConnectentEtLesAutresSontRefuses)
{
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    const QString adresse = serveur.baseUrl().toString() + u"/api/v1"_s;
    struct Cas {
        const char *nom;
        std::function<QCoro::Task<void>(Auth::AuthNotifier &)> connexion;
        std::optional<QString> role; // none: refused
        QString message{};
    };
    const std::vector<Cas> cas{
        {"propriétaire par e-mail, casse et blancs en plus",
         [](Auth::AuthNotifier &a) { return a.loginEmail(u"  AWA@demo.kovalu.test "_s, texte(Demo::kProprietaireMotDePasse)); },
         u"OWNER"_s},
        {"caissier par téléphone écrit à l’international",
         [](Auth::AuthNotifier &a) { return a.loginPin(u"+225 07 07 07 07 07"_s, texte(Demo::kCaissierCode)); }, u"MANAGER"_s},
        {"mauvais mot de passe",
         [](Auth::AuthNotifier &a) { return a.loginEmail(texte(Demo::kProprietaireEmail), u"demo"_s); }, std::nullopt,
         u"E-mail ou mot de passe incorrect."_s},
        {"mauvais code",
         [](Auth::AuthNotifier &a) { return a.loginPin(texte(Demo::kCaissierTelephone), u"0000"_s); }, std::nullopt,
         u"Numéro ou code incorrect."_s},
        {"le code du caissier avec l’e-mail du propriétaire",
         [](Auth::AuthNotifier &a) { return a.loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kCaissierCode)); },
         std::nullopt, u"E-mail ou mot de passe incorrect."_s},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        storage->values.clear();
        auto container = conteneurVers(adresse);
        auto &auth = container->read(Auth::authStateProvider.notifier());
        await(c.connexion(auth));
        const auto etat = container->read(Auth::authStateProvider);
        if (c.role) {
            ASSERT_TRUE(etat.hasValue() && *etat.valueOrNull());
            EXPECT_EQ((*etat.valueOrNull())->role, *c.role);
            EXPECT_EQ((*etat.valueOrNull())->boutiqueId, texte(Demo::kBoutiqueId));
            continue;
        }
        ASSERT_TRUE(etat.hasError());
        try {
            std::rethrow_exception(etat.error());
        } catch (const Core::AppException &erreur) {
            EXPECT_EQ(erreur.message(), c.message);
        }
    }

}

// The restaurant's owner signs in on his restaurant, which has its floor plan and its option group,
// so that the restaurant's screens can be seen in the demo.
TEST_F(ServeurDemoTest, LeRestaurateurArriveSurSonRestaurantAvecSesTables)
{
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    const QString maquis = texte(Demo::kRestaurantId);
    EXPECT_EQ(restaurant.tables(maquis).size(), 9);
    EXPECT_EQ(restaurant.groupes(maquis).size(), 1);
    auto container = conteneurVers(serveur.baseUrl().toString() + u"/api/v1"_s);
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kRestaurateurEmail), texte(Demo::kRestaurateurMotDePasse)));
    const auto etat = container->read(Auth::authStateProvider);
    ASSERT_TRUE(etat.hasValue() && *etat.valueOrNull());
    EXPECT_EQ((*etat.valueOrNull())->boutiqueId, maquis);
    EXPECT_EQ((*etat.valueOrNull())->role, u"OWNER"_s);
}

TEST_F(ServeurDemoTest, NEcouteQueSurLaBoucleLocaleEtDitCeQuIlNeSertPas)
{
    Programme ailleurs({u"--adresse"_s, u"0.0.0.0"_s});
    ASSERT_TRUE(ailleurs.processus().waitForFinished(5'000));
    EXPECT_EQ(ailleurs.processus().exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(ailleurs.processus().readAllStandardError()).contains(u"127.0.0.1"_s));

    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    auto container = conteneurVers(serveur.baseUrl().toString());
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kProprietaireMotDePasse)));
    ASSERT_TRUE(utilisateur(*container));
    auto http = container->read(Core::dioProvider);
    for (const auto &chemin : {u"/inventaires/"_s, u"/app/version"_s, u"/auth/register"_s}) {
        SCOPED_TRACE(chemin.toStdString());
        try {
            auto appel = http->get(chemin);
            await(std::move(appel));
            ADD_FAILURE() << "served";
        } catch (const Http::Error &erreur) {
            EXPECT_EQ(erreur.status(), 404);
            EXPECT_EQ(erreur.json().toObject().value(u"detail"_s).toString(),
                      u"Le serveur de démonstration ne sert pas GET /api/v1"_s + chemin + u'.');
        }
    }

    // The "demo" preset compiles in the address the program listens on by default.
    QFile presets(QStringLiteral(KOVALU_SOURCE_DIR "/CMakePresets.json"));
    ASSERT_TRUE(presets.open(QIODevice::ReadOnly));
    QString url;
    for (const auto &preset : QJsonDocument::fromJson(presets.readAll()).object().value(u"configurePresets"_s).toArray()) {
        if (preset.toObject().value(u"name"_s) == u"demo"_s)
            url = preset.toObject().value(u"cacheVariables"_s).toObject().value(u"KOVALU_SERVER_URL"_s).toString();
    }
    EXPECT_EQ(url, QStringLiteral("http://%1:%2/api/v1").arg(QLatin1String(Demo::kAdresse)).arg(Demo::kPortParDefaut));
}

} // namespace
