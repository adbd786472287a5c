// The development demo server: the program itself, started on a free port, against the real
// services (sign-in, the local database, the engine's push, the sales list), and its seeded
// accounts, its refusals and its address.
#include "demo/comptes_demo.h"
#include "demo/donnees_demo.h"
#include "demo/persistance.h"

#include "core/connexions.h"
#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations_actions.h"
#include "data/remote/sessions_api.h"
#include "data/remote/ventes_api.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/dashboard/donnees/tableau_de_bord.h"
#include "features/sync/sync.h"
#include "framework/http/http_error.h"
#include "support/contract_server.h"
#include "support/contract_server_restaurant.h"
#include "framework/state/await_value.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fixtures_coque.h"
#include "support/temp_dir.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

#include <numeric>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// The demo accounts are constants of type const char *, so they pass through here before they are
// compared with or sent as QString.
QString texte(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// kovalu-demo-server on a free port, stopped with the test.
class Programme {
public:
    // Port 0 lets the system pick a free port, so runs side by side do not collide. The port is
    // then known from the program's output alone, which is why adresse() must be called before a
    // client is built.
    explicit Programme(QStringList arguments = {u"--port"_s, u"0"_s})
    {
        _processus.start(QString::fromUtf8(KOVALU_DEMO_SERVER), arguments);
        // A program that could not start has no output, so the tests see it as an empty adresse().
        _processus.waitForStarted();
    }
    // Asks the program to stop, then waits up to five seconds for it. The wait matters to the
    // restart test, whose second program opens the file that the first one was writing. A program
    // that ended by itself, as after a refused address, is left alone.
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
        // The group takes the address from "http" to "/api/v1" without the words before it. \S+
        // covers the host and the port.
        static const QRegularExpression kEcoute(u"Écoute sur (http://\\S+/api/v1)"_s);
        // The second condition keeps reading after the program has exited, so that the last words
        // of a failed start reach sortie() and the test's message.
        while (_processus.state() == QProcess::Running || _processus.bytesAvailable() > 0) {
            // Complete lines alone are read. Half a line could hold a truncated address, so it
            // waits for the rest.
            while (_processus.canReadLine()) {
                const QString ligne = QString::fromUtf8(_processus.readLine());
                // Reading stops at the address line: sortie() holds the lines up to and including
                // it, and later output stays unread in the process.
                _sortie += ligne;
                if (const auto trouve = kEcoute.match(ligne); trouve.hasMatch())
                    return trouve.captured(1);
            }
            // No new output within five seconds, or the end of the program, gives up and returns
            // an empty address.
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

// Joins the application's own providers to a demo server. conteneurVers() plays the device: its
// storage and network are fakes, its client points at the given address and its local database is
// new. ouvrirSession() and vendre() write into that database as the till would, and nothing
// reaches the server until a test calls pushPending().
class ServeurDemoTest : public ::testing::Test {
protected:
    // The quantity and the price are those of the level sold, and facteur is the number of base
    // units in that level. One carton of 48 tins is quantite 1, prix 27 000, facteur 48, not 48
    // tins.
    struct LigneVendue {
        QString produit;
        qint64 quantite;
        double prix;
        qint64 facteur = 1;
        std::optional<QString> conditionnement{};
    };
    // A sale recorded on the device in the session, as the till stores it.
    static QString vendre(Local::AppDatabase &base, const QString &boutique, const QString &sessionId, const QString &mode,
                          const std::vector<LigneVendue> &lignes, QDateTime date = QDateTime::currentDateTimeUtc())
    {
        // The sale is identified by an id made on the device. It is returned so that a test can
        // find the row again after the push has given it a server id and a number.
        const QString idLocal = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto vente = Local::LocalVentesCompanion::insert(idLocal, boutique, mode);
        vente.dateVente = date;
        vente.sessionId = std::optional(sessionId);
        double total = 0;
        std::vector<Local::LocalLignesVenteCompanion> lignesVente;
        for (const LigneVendue &l : lignes) {
            auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), l.prix);
            ligne.produitId = std::optional(l.produit);
            ligne.quantite = l.quantite;
            ligne.facteur = l.facteur;
            ligne.conditionnementId = l.conditionnement;
            lignesVente.push_back(ligne);
            // The factor has no part in the amount, since the price is already that of the level:
            // a carton at 27 000 and 3 soaps at 350 make 28 050.
            total += double(l.quantite) * l.prix;
        }
        vente.montantTotal = total;
        // Awaited before returning, so that a push that follows finds the sale and its lines
        // stored.
        await(base.enregistrerVente(vente, lignesVente));
        return idLocal;
    }
    static QString ouvrirSession(Local::AppDatabase &base, const QString &boutique, const QString &nom)
    {
        const QString sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto session = Local::LocalSessionsCompanion::insert(sessionId, boutique, nom);
        // Opened an hour ago, so that sales dated now fall after the opening.
        session.dateOuverture = QDateTime::currentDateTimeUtc().addSecs(-3'600);
        session.montantInitial = 10'000.0;
        await(base.upsertSession(session));
        return sessionId;
    }

    // Everything not listed here is the application's own provider. The storage and the network
    // belong to the fixture and are shared by the containers of one test, whereas each container
    // gets its own local database.
    std::unique_ptr<State::ProviderContainer> conteneurVers(const QString &adresse)
    {
        // The counter runs on through the tests of the process, giving demo_1, demo_2 and so on,
        // so a container does not open the database of an earlier one.
        static int numero = 0;
        const QString nomBase = QStringLiteral("demo_%1").arg(++numero);
        return std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) { return Core::clientServeur(ref, adresse); }),
            Local::appDatabaseProvider.overrideWith([nomBase](State::Ref &ref) {
                // The database is closed with its container. The closure holds a shared pointer,
                // so the object still exists when the disposal runs.
                auto base = std::make_shared<Local::AppDatabase>(nomBase);
                ref.onDispose([base] { base->close(); });
                return base;
            }),
        });
    }

    // The state starts by loading what the storage holds, so it is read once that is over. The
    // result is empty when nobody is signed in and also when signing in failed.
    std::optional<Models::SessionUser> utilisateur(State::ProviderContainer &container)
    {
        waitUntil([&] { return !container.read(Auth::authStateProvider).isLoading(); });
        const auto etat = container.read(Auth::authStateProvider);
        return etat.hasValue() ? *etat.valueOrNull() : std::nullopt;
    }

    // Outlives the containers of a test. A second container therefore finds the session that the
    // first one stored, which the restart test needs and the accounts test has to clear.
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeConnectivity> reseau = std::make_shared<FakeConnectivity>();
};

TEST_F(ServeurDemoTest, LeProprietaireSeConnecteOuvreSaCaisseVendEtLaVenteArriveAvecSonNumero)
{
    Programme programme;
    const QString adresse = programme.adresse();
    ASSERT_FALSE(adresse.isEmpty()) << programme.sortie().toStdString();
    // sortie() stops at the address line, so this also checks that the warning is printed no later
    // than the address.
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
        // A table name cannot be a bound parameter in SQL, so it is joined to the text; the names
        // come from this test's own literals. The count is a single row, which the callback copies
        // into n.
        return await(base->executer([table](Local::Requetes &r) {
            qint64 n = 0;
            r.connexion().forEach(u"SELECT COUNT(*) AS n FROM "_s + table, {}, [&](const Sql::Row &l) { n = l.integer("n"); });
            return n;
        }));
    };
    // These are exact counts of the seeded data: adding a product, a packaging level or a
    // telephone to the seed changes them.
    EXPECT_EQ(compter(u"local_produits"_s), 12);
    EXPECT_EQ(compter(u"local_conditionnements"_s), 1);
    EXPECT_EQ(compter(u"local_produit_unites"_s), 3);

    // The till opens its cash session on the device, and sells in it.
    const QString sessionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto session = Local::LocalSessionsCompanion::insert(sessionId, boutique, proprietaire->nom);
    session.dateOuverture = QDateTime::currentDateTimeUtc().addSecs(-3'600);
    session.montantInitial = 10'000.0;
    // The session goes into the local database and not through the sessions API, so the server can
    // learn of it through the push alone.
    await(base->upsertSession(session));
    const QString idLocal = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto vente = Local::LocalVentesCompanion::insert(idLocal, boutique, u"ESPECES"_s);
    vente.dateVente = QDateTime::currentDateTimeUtc();
    // Two bags at 4 500. This test writes the total itself, where vendre() would add it up.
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
    // The server keeps the id made on the device, so both sides name the session alike.
    EXPECT_EQ(ouverte->session.id, sessionId);
    EXPECT_EQ(ouverte->session.utilisateurNom, texte(Demo::kProprietaireNom));

    auto liste = container->read(Remote::ventesApiProvider)->listVentes(boutique, 20);
    const auto surLeServeur = await(std::move(liste));
    ASSERT_EQ(surLeServeur.ventes.size(), 1);
    const auto &prise = surLeServeur.ventes.first();
    EXPECT_EQ(prise.montantTotal, 9'000.0);
    EXPECT_EQ(prise.modePaiement, u"ESPECES"_s);
    // The number is optional on the server's sale: it has to be checked before it is dereferenced
    // below.
    ASSERT_TRUE(prise.numero);
    // The push also writes back to the device: the local row is marked as synced and takes the
    // server's id and number, and nothing remains in the queue.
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
    // The server runs inside the test here, without the program. The restaurant part is built on
    // the server and must be declared after it, so that it is destroyed first; both have to exist
    // before they are seeded.
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    const QString adresse = serveur.baseUrl().toString() + u"/api/v1"_s;
    // A role means that the sign-in succeeds and gives that role. Without one it must fail with
    // the given message.
    struct Cas {
        const char *nom;
        std::function<QCoro::Task<void>(Auth::AuthNotifier &)> connexion;
        std::optional<QString> role; // none: refused
        QString message{};
    };
    // The first two cases must match despite capitals, blanks and the country code. The cashier's
    // account has the role MANAGER. In the last case the code is a good one, but it belongs to
    // another account and another way of signing in.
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
        // Cleared before the container is built: a session left by the previous case would
        // otherwise sign this one in, and a refusal could not be told from it.
        storage->values.clear();
        auto container = conteneurVers(adresse);
        auto &auth = container->read(Auth::authStateProvider.notifier());
        // A refusal does not throw here. It ends up in the state, which is why the state is read
        // afterwards in both outcomes.
        await(c.connexion(auth));
        const auto etat = container->read(Auth::authStateProvider);
        if (c.role) {
            // Two levels are checked: the state has a value, and that value is a user. A state
            // with a value and no user means signed out.
            ASSERT_TRUE(etat.hasValue() && *etat.valueOrNull());
            EXPECT_EQ((*etat.valueOrNull())->role, *c.role);
            EXPECT_EQ((*etat.valueOrNull())->boutiqueId, texte(Demo::kBoutiqueId));
            continue;
        }
        ASSERT_TRUE(etat.hasError());
        try {
            // The state holds the error as an exception pointer, and rethrowing is the way to get
            // at its type. An exception other than AppException is not caught and fails the test.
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
    // Tables and option groups are kept per shop, so they are asked for with the restaurant's id
    // and not the shop's.
    EXPECT_EQ(restaurant.tables(maquis).size(), 9);
    EXPECT_EQ(restaurant.groupes(maquis).size(), 1);
    auto container = conteneurVers(serveur.baseUrl().toString() + u"/api/v1"_s);
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kRestaurateurEmail), texte(Demo::kRestaurateurMotDePasse)));
    const auto etat = container->read(Auth::authStateProvider);
    ASSERT_TRUE(etat.hasValue() && *etat.valueOrNull());
    // The same server holds the shop and the restaurant; the account decides on which of the two
    // the owner arrives.
    EXPECT_EQ((*etat.valueOrNull())->boutiqueId, maquis);
    EXPECT_EQ((*etat.valueOrNull())->role, u"OWNER"_s);
}

TEST_F(ServeurDemoTest, NEcouteQueSurLaBoucleLocaleEtDitCeQuIlNeSertPas)
{
    // The program must refuse this address and exit by itself. The exit code and the error text
    // are read after waitForFinished(), when both are final.
    Programme ailleurs({u"--adresse"_s, u"0.0.0.0"_s});
    ASSERT_TRUE(ailleurs.processus().waitForFinished(5'000));
    EXPECT_EQ(ailleurs.processus().exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(ailleurs.processus().readAllStandardError()).contains(u"127.0.0.1"_s));

    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    // The address is given without /api/v1 here, unlike in the other tests. The refusals below
    // still name that prefix, so both forms must lead to the same routes.
    auto container = conteneurVers(serveur.baseUrl().toString());
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kProprietaireMotDePasse)));
    ASSERT_TRUE(utilisateur(*container));
    auto http = container->read(Core::dioProvider);
    // Each path is asked for with GET, and the answer must name the method and the full path, as
    // in "GET /api/v1/inventaires/". A bare 404 would not tell a developer what the demo leaves
    // out.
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
        // If no preset has this name, url stays empty and the comparison below fails.
        if (preset.toObject().value(u"name"_s) == u"demo"_s)
            url = preset.toObject().value(u"cacheVariables"_s).toObject().value(u"KOVALU_SERVER_URL"_s).toString();
    }
    // The preset's address is text in a JSON file and the program's is built from constants, so
    // nothing but this check keeps the two in step.
    EXPECT_EQ(url, QStringLiteral("http://%1:%2/api/v1").arg(QLatin1String(Demo::kAdresse)).arg(Demo::kPortParDefaut));
}

// The owner's home reads what the server makes of the sales it received: the takings, the profit
// and the count of the period, what customers owe and the products running low or out, and the
// trends behind the charts.
TEST_F(ServeurDemoTest, LesVentesPousseesFontLesChiffresEtLesTendancesDuPatron)
{
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    const QString boutique = texte(Demo::kBoutiqueId);
    // One customer owes 4 500 and one supplier has a balance of 20 000. A total that took both
    // kinds would give 24 500 instead of the 4 500 expected below.
    serveur.ajouterClient({.id = u"demo-client-adjoua"_s, .boutiqueId = boutique, .nom = u"Adjoua"_s,
                           .typeTiers = u"CLIENT"_s, .soldeDu = 4'500});
    serveur.ajouterClient({.id = u"demo-fournisseur"_s, .boutiqueId = boutique, .nom = u"Grossiste"_s,
                           .typeTiers = u"FOURNISSEUR"_s, .soldeDu = 20'000});
    auto container = conteneurVers(serveur.baseUrl().toString() + u"/api/v1"_s);
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kProprietaireMotDePasse)));
    ASSERT_TRUE(utilisateur(*container));
    auto base = container->read(Local::appDatabaseProvider);
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());

    const QString session = ouvrirSession(*base, boutique, texte(Demo::kProprietaireNom));
    // The cash sale makes 9 000 and the mobile one 27 000 + 3 × 350 = 28 050, hence the 37 050 in
    // the figures. The cash session must be opened first, since the sales carry its id.
    vendre(*base, boutique, session, u"ESPECES"_s, {{.produit = u"demo-riz"_s, .quantite = 2, .prix = 4'500}});
    vendre(*base, boutique, session, u"MOBILE_MONEY"_s,
           {{.produit = u"demo-lait"_s, .quantite = 1, .prix = 27'000, .facteur = 48, .conditionnement = u"demo-lait-carton"_s},
            {.produit = u"demo-savon"_s, .quantite = 3, .prix = 350}});
    // Forty days back: in no current period, whatever today is.
    vendre(*base, boutique, session, u"ESPECES"_s, {{.produit = u"demo-sucre"_s, .quantite = 1, .prix = 900}},
           QDateTime::currentDateTimeUtc().addDays(-40));
    // The session and three sales. The old sale is sent like the others; it is left out of the
    // figures, not of the push.
    ASSERT_EQ(await(container->read(Sync::syncServiceProvider)->pushPending()), 4);

    // The two recent sales are dated now, so they belong to the current day, week and month alike,
    // and the three periods must give the same figures.
    for (const QString &periode : {u"jour"_s, u"semaine"_s, u"mois"_s}) {
        SCOPED_TRACE(periode.toStdString());
        const auto chiffres = await(State::awaitValue(*container, Dashboard::dashboardConsolideProvider(periode)));
        ASSERT_TRUE(chiffres);
        EXPECT_EQ(chiffres->value(u"ca_total"_s).toDouble(), 37'050);
        EXPECT_EQ(chiffres->value(u"nb_ventes_total"_s).toInt(), 2);
        // Sold less bought: 2 × (4 500 − 3 600) + (27 000 − 48 × 480) + 3 × (350 − 280).
        EXPECT_DOUBLE_EQ(chiffres->value(u"marge_totale"_s).toDouble(), 1'800 + 3'960 + 210);
        // The consolidated answer lists the shops one by one. With a single shop counted here, its
        // takings equal the total.
        const QJsonObject shop = chiffres->value(u"boutiques"_s).toArray().at(0).toObject();
        EXPECT_EQ(shop.value(u"chiffre_affaires"_s).toDouble(), 37'050);
        EXPECT_EQ(shop.value(u"caisse"_s).toObject().value(u"recettes_especes"_s).toDouble(), 9'000);
        EXPECT_EQ(shop.value(u"caisse"_s).toObject().value(u"recettes_mobile"_s).toDouble(), 28'050);
        // Only customers owe the shop; the telephone (3 left, warned at 5) runs low.
        EXPECT_EQ(shop.value(u"dettes"_s).toObject().value(u"total_dettes"_s).toDouble(), 4'500);
        EXPECT_EQ(shop.value(u"stock"_s).toObject().value(u"nb_alertes"_s).toInt(), 1);
        EXPECT_EQ(shop.value(u"stock"_s).toObject().value(u"nb_ruptures"_s).toInt(), 0);
    }
    const auto tendances = await(State::awaitValue(*container, Dashboard::tendancesProvider(u"jour"_s)));
    ASSERT_TRUE(tendances);
    // The trend of the day covers seven days, and the last entry is today. The month further down
    // covers 30.
    ASSERT_EQ(tendances->jours.size(), 7u);
    EXPECT_EQ(tendances->jours.back().ca, 37'050);
    EXPECT_EQ(tendances->jours.back().nbVentes, 2);
    EXPECT_EQ(tendances->caPeriode, 37'050);
    // Cash comes first and mobile money second, and together they make the 37 050 of the period.
    EXPECT_EQ(tendances->paiements.at(0).ca, 9'000);
    EXPECT_EQ(tendances->paiements.at(1).ca, 28'050);
    ASSERT_GE(tendances->produits.size(), 2u);
    // Ranked by takings and not by quantity: milk 27 000, rice 9 000, soap 1 050. By quantity, the
    // 3 soaps would come before the 2 bags of rice.
    EXPECT_EQ(tendances->produits.at(0).nom, u"Lait concentré sucré 397 g"_s);
    // Counted in base units: the one carton sold is 48 tins.
    EXPECT_EQ(tendances->produits.at(0).quantite, std::optional(48));
    EXPECT_EQ(tendances->produits.at(1).nom, u"Riz parfumé 5 kg"_s);
    ASSERT_EQ(tendances->rayons.size(), 2u);
    EXPECT_EQ(tendances->rayons.at(0).nom, u"Épicerie"_s);
    // Milk and rice together, 27 000 + 9 000. The sugar sold forty days ago would have made it 36
    // 900.
    EXPECT_EQ(tendances->rayons.at(0).ca, 36'000);
    EXPECT_EQ(tendances->rayons.at(1).nom, u"Hygiène"_s);
    // The sales are dated at the moment the test runs, so the hour they fall in is not known; the
    // sum over the hours is.
    EXPECT_EQ(std::accumulate(tendances->heures.begin(), tendances->heures.end(), 0), 2);
    const auto mois = await(State::awaitValue(*container, Dashboard::tendancesProvider(u"mois"_s)));
    ASSERT_TRUE(mois);
    EXPECT_EQ(mois->jours.size(), 30u);
}

// What a product sold by the tin and by the carton needs comes down with the catalogue: its base
// unit, so that the carton's barcode finds the carton and the tile offers both levels.
TEST_F(ServeurDemoTest, LeLaitSeVendALaBoiteEtAuCarton)
{
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    auto container = conteneurVers(serveur.baseUrl().toString() + u"/api/v1"_s);
    await(container->read(Auth::authStateProvider.notifier())
              .loginPin(texte(Demo::kCaissierTelephone), texte(Demo::kCaissierCode)));
    ASSERT_TRUE(utilisateur(*container));
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());
    auto base = container->read(Local::appDatabaseProvider);
    const auto produits = await(base->getProduitsByBoutique(texte(Demo::kBoutiqueId)));
    // The packaging levels come as one list for the shop and are grouped by product id, the form
    // in which the search by barcode and the levels on sale expect them.
    Catalogue::ConditionnementsParProduit conditionnements;
    for (const auto &c : await(base->getConditionnementsDeBoutique(texte(Demo::kBoutiqueId))))
        conditionnements[c.produitId].push_back(c);

    // The code is that of the carton, and the search must return the product together with the
    // level found. Returning the product alone would sell a tin for a carton.
    const auto trouve = Catalogue::emballageDuCode(u"6180006543214"_s, produits, conditionnements);
    ASSERT_TRUE(trouve);
    EXPECT_EQ(trouve->produit.id, u"demo-lait"_s);
    EXPECT_EQ(trouve->niveau.facteur, 48);
    // The carton has a price of its own: 48 tins at 600 would make 28 800.
    EXPECT_EQ(trouve->niveau.prix, 27'000);
    const auto niveaux = Catalogue::niveauxDeVente(trouve->produit, conditionnements.value(u"demo-lait"_s));
    ASSERT_EQ(niveaux.size(), 2u);
    // The base unit comes first, before the carton. It has the product's own price.
    EXPECT_EQ(niveaux.front().nom, u"boîte"_s);
    EXPECT_EQ(niveaux.front().prix, 600);
    // The stock is kept in tins and not in cartons: 96 is two cartons of 48.
    EXPECT_EQ(trouve->produit.stockActuel, 96);
}

// The restaurant's shelves name their posts: the drinks go to the bar's slip, the dishes to the kitchen's.
TEST_F(ServeurDemoTest, LesBoissonsDuMaquisVontAuBar)
{
    ContractServer serveur;
    ServeurRestaurant restaurant(serveur);
    Demo::peupler(serveur, restaurant);
    auto container = conteneurVers(serveur.baseUrl().toString() + u"/api/v1"_s);
    await(container->read(Auth::authStateProvider.notifier())
              .loginEmail(texte(Demo::kRestaurateurEmail), texte(Demo::kRestaurateurMotDePasse)));
    ASSERT_TRUE(utilisateur(*container));
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());
    auto base = container->read(Local::appDatabaseProvider);
    // The lookup goes from the product to its category and from there to the post. A product
    // without a post is kept with an empty text, so the count below covers the whole menu, and a
    // missing post shows up as a wrong value.
    const auto postes = await(base->lire([](Local::Requetes &r) {
        QHash<QString, QString> parProduit;
        for (const auto &p : r.getProduitsByBoutique(texte(Demo::kRestaurantId)))
            parProduit.insert(p.nom, Local::OperationsRestaurant::posteRubrique(r, p.categorieId).value_or(QString()));
        return parProduit;
    }));
    EXPECT_EQ(postes.value(u"Bière Flag 65 cl"_s), u"BAR"_s);
    EXPECT_EQ(postes.value(u"Bissap"_s), u"BAR"_s);
    EXPECT_EQ(postes.value(u"Poulet braisé"_s), u"CUISINE"_s);
    EXPECT_EQ(postes.size(), 8);
}

// Stopped and started again on its file, the demo server has what it was sent: the session and the
// sale with its number, and the token the application kept still signs it in.
TEST_F(ServeurDemoTest, RedemarreSurSonFichierAvecCeQuIlAvaitRecu)
{
    // Declared first, so it is destroyed last, after the second program has stopped using the
    // file.
    TempDir dossier;
    // The test itself creates neither the "home" folder nor the file before the first start.
    const QString fichier = dossier.filePath(u"home/serveur-demo.jsonl"_s);
    const QStringList arguments{u"--port"_s, u"0"_s, u"--donnees"_s, fichier};
    const QString boutique = texte(Demo::kBoutiqueId);
    QString idLocal;
    QString sessionId;
    int numero = 0;
    {
        // The block ends the first program before the second one starts on the same file. What has
        // to be compared afterwards, the two ids and the number, is kept outside it.
        Programme premier(arguments);
        const QString adresse = premier.adresse();
        ASSERT_FALSE(adresse.isEmpty()) << premier.sortie().toStdString();
        auto container = conteneurVers(adresse);
        await(container->read(Auth::authStateProvider.notifier())
                  .loginEmail(texte(Demo::kProprietaireEmail), texte(Demo::kProprietaireMotDePasse)));
        ASSERT_TRUE(utilisateur(*container));
        auto base = container->read(Local::appDatabaseProvider);
        await(container->read(Sync::syncServiceProvider)->pullCatalogue());
        sessionId = ouvrirSession(*base, boutique, texte(Demo::kProprietaireNom));
        idLocal = vendre(*base, boutique, sessionId, u"ESPECES"_s, {{.produit = u"demo-riz"_s, .quantite = 2, .prix = 4'500}});
        ASSERT_EQ(await(container->read(Sync::syncServiceProvider)->pushPending()), 2);
        const auto locale = await(base->executer([idLocal](Local::Requetes &r) { return r.getVente(idLocal); }));
        // The row and its number are checked together, since the number is dereferenced next. It
        // is the one given by the first run, and the second must give the same.
        ASSERT_TRUE(locale && locale->numero);
        numero = int(*locale->numero);
    }

    // With port 0 the new program may listen elsewhere, so its address is read again and not
    // carried over from the first.
    Programme second(arguments);
    const QString adresse = second.adresse();
    ASSERT_FALSE(adresse.isEmpty()) << second.sortie().toStdString();
    EXPECT_TRUE(second.sortie().contains(fichier)) << second.sortie().toStdString();
    // The same stored session, no new sign-in.
    auto container = conteneurVers(adresse);
    // The fixture's storage still holds the token, and no login is called. The container has a new
    // local database, so the session and the sale read below must come from the server.
    ASSERT_TRUE(utilisateur(*container));
    auto active = container->read(Remote::sessionsApiProvider)->sessionActive(boutique);
    const auto ouverte = await(std::move(active));
    ASSERT_TRUE(ouverte);
    EXPECT_EQ(ouverte->session.id, sessionId);
    EXPECT_EQ(ouverte->nbVentes, 1);
    auto liste = container->read(Remote::ventesApiProvider)->listVentes(boutique, 20);
    const auto ventes = await(std::move(liste));
    ASSERT_EQ(ventes.ventes.size(), 1);
    // A server that replayed the sale but numbered it afresh could break the link with the number
    // already stored on the device.
    EXPECT_EQ(ventes.ventes.first().numero, std::optional(numero));
    EXPECT_EQ(ventes.ventes.first().montantTotal, 9'000.0);
    // The stock the sale took stays taken.
    await(container->read(Sync::syncServiceProvider)->pullCatalogue());
    auto base = container->read(Local::appDatabaseProvider);
    const auto produits = await(base->getProduitsByBoutique(boutique));
    const auto riz = std::find_if(produits.begin(), produits.end(), [](const auto &p) { return p.id == u"demo-riz"_s; });
    ASSERT_NE(riz, produits.end());
    // The two bags sold in the first run are already deducted. A replay that lost the sale would
    // show 30, and one that applied it twice 26.
    EXPECT_EQ(riz->stockActuel, 28);
}

// A stop in the middle of a write loses that request alone; anything else unreadable stops the
// start with a message that says how to start afresh, and nothing is served from half a state.
TEST(PersistanceDemo, UneLigneCoupeeEnFinSeulementEstOubliee)
{
    TempDir dossier;
    const QString chemin = dossier.filePath(u"donnees.jsonl"_s);
    // The first line describes the file and each later line is one request. The seed is written in
    // hexadecimal: "2a" is read as 42 below.
    const QByteArray entete = R"({"version":1,"graine":"2a"})" "\n";
    FakeServer::Request requete;
    requete.method = u"POST"_s;
    requete.path = u"/api/v1/sync/push"_s;
    requete.body = R"({"boutique_id":"b1"})";
    // Stored with a lower-case name and looked up below as "Authorization": the name's case must
    // not matter after the round trip.
    requete.headers.insert(u"authorization"_s, u"Bearer demo-1"_s);
    // Compact JSON has no line breaks of its own, so the one added here can mark the end of the
    // request.
    const QByteArray ligne = QJsonDocument(Demo::Persistance::versJson(requete)).toJson(QJsonDocument::Compact) + "\n";
    struct Cas {
        const char *nom;
        QByteArray contenu;
        std::optional<int> rejouees; // none: refused
        QString message{};
    };
    const std::vector<Cas> cas{
        {"une ligne coupée à la fin", entete + ligne + ligne.left(20), 1},
        {"entier", entete + ligne + ligne, 2},
        {"la dernière ligne sans sa fin de ligne", entete + ligne + ligne.chopped(1), 2},
        {"l’en-tête seul sans sa fin de ligne", entete.chopped(1), 0},
        {"une ligne illisible au milieu", entete + "{pas du json\n" + ligne, std::nullopt, u"illisibles à la ligne 2"_s},
        {"une autre version", R"({"version":9,"graine":"2a"})" "\n", std::nullopt, u"autre version"_s},
        {"vide", QByteArray(), std::nullopt, u"vides"_s},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QFile fichier(chemin);
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(c.contenu);
        // Closed before Persistance opens the same path, so that the bytes are written out.
        // Truncate above keeps nothing of the previous case.
        fichier.close();
        try {
            // The file is read and judged in the constructor. A refused case must throw here,
            // before there is anything to replay.
            Demo::Persistance donnees(chemin);
            ASSERT_TRUE(c.rejouees);
            EXPECT_EQ(donnees.graine(), 42u);
            FakeServer serveur;
            int servies = 0;
            serveur.on(u"POST"_s, u"/api/v1/sync/push"_s, [&](const FakeServer::Request &r) {
                ++servies;
                EXPECT_EQ(r.header(u"Authorization"_s), u"Bearer demo-1"_s);
                EXPECT_EQ(r.json().toObject().value(u"boutique_id"_s).toString(), u"b1"_s);
                return FakeServer::json(200, QJsonObject{});
            });
            // The requests are replayed through the server's own routes: the handler must have run
            // as often as rejouer() reports.
            EXPECT_EQ(donnees.rejouer(serveur), *c.rejouees);
            EXPECT_EQ(servies, *c.rejouees);
            // Read back while donnees still exists, as the file has already been repaired by then:
            // the cut fragment is gone, or the missing line ending has been added. Otherwise the
            // next request would be joined to the previous line and make both unreadable.
            ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
            EXPECT_TRUE(fichier.readAll().endsWith('\n')) << "the next request starts a line of its own";
            fichier.close();
        } catch (const Demo::ErreurDonnees &erreur) {
            // An error in a case that should have been accepted stops the test and shows its
            // message.
            ASSERT_FALSE(c.rejouees) << erreur.message().toStdString();
            EXPECT_TRUE(erreur.message().contains(c.message)) << erreur.message().toStdString();
            EXPECT_TRUE(erreur.message().contains(u"scripts/demo --reset"_s));
        }
    }
}

} // namespace
