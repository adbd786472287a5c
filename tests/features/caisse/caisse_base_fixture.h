#pragma once

// The checkout over the application's providers: a real database file of its own, the contract
// server on loopback, a clock the test drives, scripted identifiers, and a signed-in owner of the
// shop "b1". `ouvrirSession()` opens the till as the cash sessions feature does. The engine's
// background passes (the stock provider's) are held in `passes` until a test lets them run.
#include "caisse_fixture.h"
#include "core/connexions.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/sync/sync.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/sessions/sessions.h"
#include "features/ventes/ventes.h"
#include "features/sync/sync.h"
#include "support/contract_server.h"
#include "support/fake_clock.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/fake_uuid_source.h"
#include "support/passes_tenues.h"
#include "support/reponses_recues.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace Kovalu::Testing {

using namespace std::chrono_literals;

class CaisseBaseFixture : public ::testing::Test {
protected:
    static constexpr auto kJeton = "jwt-awa";

    CaisseBaseFixture()
    {
        static int numero = 0;
        _nomBase = QStringLiteral("caisse_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
        serveur.ajouterBoutique(QStringLiteral("b1"), QStringLiteral("Chez Awa"));
        serveur.ajouterCompte(QString::fromLatin1(kJeton), {QStringLiteral("b1")});
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), QString::fromLatin1(kJeton));
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), QStringLiteral("OWNER"));
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), QStringLiteral("Awa"));
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), QStringLiteral("b1"));
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    ~CaisseBaseFixture() override
    {
        container.reset();
        EXPECT_TRUE(waitUntilIdle());
    }

    virtual std::vector<State::Override> overrides()
    {
        const QString adresse = serveur.baseUrl().toString();
        const QString nom = _nomBase;
        return {
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::connectivityProvider.overrideWithValue(reseau),
            Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(&horloge, [](Async::Clock *) {})),
            Core::uuidSourceProvider.overrideWithValue(std::shared_ptr<Core::UuidSource>(uuids)),
            Sync::lanceurPassesProvider.overrideWithValue(std::shared_ptr<Sync::LanceurPasses>(passes)),
            Core::dioProvider.overrideWith([adresse, r = reponses](State::Ref &ref) {
                // A request still leaving once the container went (a background synchronisation)
                // fails instead of reading it, as the application's own client does.
                auto &container = ref.container();
                const Async::StopToken fin = container.stopToken();
                auto client = Core::ApiClient::create(
                    ref.watch(Core::secureStorageProvider),
                    [&container, fin] {
                        fin.throwIfStopped();
                        return container.read(Core::modeFormationProvider);
                    },
                    []() -> QCoro::Task<void> { co_return; }, adresse,
                    Core::ApiTimeouts{.connect = 2'000ms, .receive = 2'000ms});
                client->addInterceptor(r);
                return client;
            }),
            Kovalu::Caisse::crochetsVentesProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()),
            Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
                auto base = std::make_shared<Local::AppDatabase>(nom);
                ref.onDispose([base] { base->close(); });
                return base;
            }),
        };
    }

    std::shared_ptr<Local::AppDatabase> db() { return container->read(Local::appDatabaseProvider); }
    // The reads and writes handed to the database so far have come back, and what they queued on
    // this thread has run: for a screen that loads itself on opening.
    void attendreLaBase()
    {
        await(db()->lire([](Local::Requetes &) { return 0; }));
        await(db()->executer([](Local::Requetes &) { return 0; }));
        EXPECT_TRUE(waitUntilIdle());
    }
    // The synchronisation passes asked so far have ended (a push after a write is handed to the
    // engine's chain when it is asked), and what they queued on this thread has run.
    void attendreLaSynchro()
    {
        await(container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<int> { co_return 0; }));
        EXPECT_TRUE(waitUntilIdle());
    }
    // Every request sent so far has been answered and its answer handled by the client, then the
    // database's calls have come back: for an assertion on what a click sent for, or that nothing changed.
    void attendreLeServeur()
    {
        ASSERT_TRUE(waitUntil([&] { return serveur.http().answered() == int(serveur.http().requests().size()); }));
        ASSERT_TRUE(waitUntil([&] { return reponses->recues == reponses->envoyees; }));
        attendreLaBase();
    }
    Kovalu::Caisse::CaisseNotifier &caisse() { return container->read(Kovalu::Caisse::caisseProvider.notifier()); }

    // `envoyee`: the server has it already, so the sales of the session leave with the next push
    // (a session waiting for upload holds its sales back).
    Local::LocalSession ouvrirSession(double fond = 10000, bool envoyee = true)
    {
        Local::LocalSession session = await(container->read(Sessions::sessionNotifierProvider.notifier()).ouvrir(fond));
        if (envoyee) {
            serveur.ajouterSession(session.boutiqueId, session.id);
            auto c = session.toCompanion();
            c.synced = true;
            await(db()->upsertSession(c));
            session.synced = true;
        }
        return session;
    }

    void produitLocal(const QString &id, qint64 stock, bool suivi = true, bool serie = false)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, QStringLiteral("b1"), id);
        p.stockActuel = stock;
        p.suiviStock = suivi;
        p.gereParSerie = serie;
        p.synced = true;
        await(db()->upsertProduit(p));
    }
    qint64 stock(const QString &id)
    {
        auto lecture = db()->executer([id](Local::Requetes &r) {
            qint64 s = 0;
            r.connexion().forEach(u"SELECT stock_actuel FROM local_produits WHERE id = ?"_qs, {id},
                                  [&](const Sql::Row &l) { s = l.integer("stock_actuel"); });
            return s;
        });
        return await(std::move(lecture));
    }

    // `synced` false: waiting for upload, so a pull of the server's list keeps it.
    Local::LocalTier clientLocal(const QString &id, const QString &nom, qint64 achats = 0, qint64 points = 0,
                                 std::optional<QString> telephone = std::nullopt, bool synced = true, double dette = 0)
    {
        auto tier = Local::LocalTiersCompanion::insert(id, QStringLiteral("b1"), nom, QStringLiteral("CLIENT"));
        tier.telephone = telephone;
        tier.fideliteAchats = achats;
        tier.fidelitePoints = points;
        tier.soldeDu = dette;
        tier.synced = synced;
        await(db()->upsertTier(tier));
        return *await(db()->getTier(id));
    }

    void panier(const QList<Kovalu::Caisse::PanierItem> &lignes)
    {
        container->read(Kovalu::Caisse::panierProvider.notifier()).remplacer(lignes);
    }
    void choisirClient(const std::optional<Local::LocalTier> &client)
    {
        container->read(Kovalu::Caisse::clientSelectionneProvider.notifier()).set(client);
    }

    bool vendre(const QString &mode, Kovalu::Caisse::OptionsVente options = {}, std::optional<QString> operateur = std::nullopt)
    {
        return await(caisse().enregistrerVente(mode, operateur, std::move(options)));
    }

    std::optional<Local::LocalVente> venteLocale(const QString &id)
    {
        return await(db()->executer([id](Local::Requetes &r) { return r.getVente(id); }));
    }
    std::vector<Local::LocalLignesVenteData> lignesDe(const QString &id) { return await(db()->getLignesByVente(id)); }
    qint64 nombreVentes()
    {
        return await(db()->executer([](Local::Requetes &r) {
            return r.connexion().selectSingle(u"SELECT COUNT(*) AS n FROM local_ventes"_qs, {},
                                              [](const Sql::Row &l) { return l.integer("n"); });
        }));
    }

    ContractServer serveur;
    std::shared_ptr<ReponsesRecues> reponses = std::make_shared<ReponsesRecues>();
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<FakeConnectivity> reseau = std::make_shared<FakeConnectivity>();
    std::shared_ptr<FakeUuidSource> uuids = std::make_shared<FakeUuidSource>();
    std::shared_ptr<PassesTenues> passes = std::make_shared<PassesTenues>();
    FakeClock horloge;
    std::unique_ptr<State::ProviderContainer> container;

private:
    QString _nomBase;
};

} // namespace Kovalu::Testing
