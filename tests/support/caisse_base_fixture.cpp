/*
 * Builds a checkout test bench: a fake shop server, a signed-in owner in fake storage, and a
 * provider container whose overrides point at them and at a database named for this fixture. Tests
 * seed products and customers straight into the local database, sell through the real notifiers,
 * then read rows back. Because work continues in the background, the attendre helpers drain it in
 * layers: server answers, then client handling, then database calls. Assertions on what a click
 * caused belong after the matching wait.
 */
#include "support/caisse_base_fixture.h"

#include "features/catalogue/catalogue.h"
#include "framework/state/await_value.h"

namespace Kovalu::Testing {

CaisseBaseFixture::CaisseBaseFixture()
{
    // The process id separates test programs running side by side and the counter separates
    // fixtures within one, giving names such as caisse_4242_1 then caisse_4242_2.
    static int numero = 0;
    _nomBase = QStringLiteral("caisse_%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
    // The server account and the stored token must carry the same kJeton, and both must be in
    // place before the container exists, because the sign-in state is read from that storage.
    serveur.ajouterBoutique(QStringLiteral("b1"), QStringLiteral("Chez Awa"));
    serveur.ajouterCompte(QString::fromLatin1(kJeton), {QStringLiteral("b1")});
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), QString::fromLatin1(kJeton));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), QStringLiteral("OWNER"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), QStringLiteral("Awa"));
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), QStringLiteral("b1"));
    // A virtual call made in a constructor runs this class's overrides(), so a derived fixture's
    // version is not consulted for this container.
    container = std::make_unique<State::ProviderContainer>(overrides());
    waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
}

CaisseBaseFixture::~CaisseBaseFixture()
{
    // The container goes first, while the server, clock and database name are still alive, and the
    // wait then lets work it left behind finish before the members are destroyed.
    container.reset();
    EXPECT_TRUE(waitUntilIdle());
}

std::vector<State::Override> CaisseBaseFixture::overrides()
{
    // The address and name are copied so that the closures below hold values and not the fixture
    // itself.
    const QString adresse = serveur.baseUrl().toString();
    const QString nom = _nomBase;
    return {
        Core::secureStorageBackendProvider.overrideWithValue(storage),
        Core::connectivityProvider.overrideWithValue(reseau),
        Core::horlogeProvider.overrideWithValue(std::shared_ptr<Async::Clock>(horlogePartagee)),
        Core::uuidSourceProvider.overrideWithValue(std::shared_ptr<Core::UuidSource>(uuids)),
        Sync::lanceurPassesProvider.overrideWithValue(std::shared_ptr<Sync::LanceurPasses>(passes)),
        Core::dioProvider.overrideWith([adresse, r = reponses](State::Ref &ref) {
            // A request still leaving once the container went (a background synchronisation)
            // fails instead of reading it, as the application's own client does.
            auto &container = ref.container();
            // The token is held by value beside a reference to the container: it has to be tested
            // before the reference is used, since a request may outlive the container.
            const Async::StopToken fin = container.stopToken();
            auto client = Core::ApiClient::create(
                ref.watch(Core::secureStorageProvider),
                [&container, fin] {
                    fin.throwIfStopped();
                    return container.read(Core::modeFormationProvider);
                },
                []() -> QCoro::Task<void> { co_return; }, adresse,
                Core::ApiTimeouts{.connect = 2'000ms, .receive = 2'000ms});
            // attendreLeServeur() compares this object's counts of requests sent and answers
            // received, so a client built without it would go unnoticed there.
            client->addInterceptor(r);
            return client;
        }),
        Kovalu::Caisse::crochetsDevisProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()),
        Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
            auto base = std::make_shared<Local::AppDatabase>(nom);
            // Closing is tied to the provider's disposal, so resetting the container also closes
            // the database.
            ref.onDispose([base] { base->close(); });
            return base;
        }),
    };
}

std::shared_ptr<Local::AppDatabase> CaisseBaseFixture::db()
{
    return container->read(Local::appDatabaseProvider);
}

void CaisseBaseFixture::attendreLaBase()
{
    // A read and a write that do nothing are awaited in turn, so both ways into the database are
    // covered.
    await(db()->lire([](Local::Requetes &) { return 0; }));
    await(db()->executer([](Local::Requetes &) { return 0; }));
    EXPECT_TRUE(waitUntilIdle());
}

void CaisseBaseFixture::attendreLaSynchro()
{
    // An empty task takes its turn in the exclusive chain; once it returns, the passes queued
    // before it are over.
    await(container->read(Sync::syncServiceProvider)->exclusif([]() -> QCoro::Task<int> { co_return 0; }));
    EXPECT_TRUE(waitUntilIdle());
}

void CaisseBaseFixture::attendreLeServeur()
{
    // The order matters: an answer must leave the server before the client can handle it, and
    // handling it may queue database calls, which the last step waits for.
    ASSERT_TRUE(waitUntil([&] { return serveur.http().answered() == int(serveur.http().requests().size()); }));
    ASSERT_TRUE(waitUntil([&] { return reponses->recues == reponses->envoyees; }));
    attendreLaBase();
}

Kovalu::Caisse::CaisseNotifier &CaisseBaseFixture::caisse()
{
    return container->read(Kovalu::Caisse::caisseProvider.notifier());
}

Local::LocalSession CaisseBaseFixture::ouvrirSession(double fond, bool envoyee)
{
    // Through the till's own opening. Not sent: the server fails to take it, so it waits for upload.
    const bool dejaOuverte = await(db()->getSessionOuverte(QStringLiteral("b1"))).has_value();
    // With a session already open the failure is not scheduled, as it could stay armed and hit a
    // later opening instead.
    if (!envoyee && !dejaOuverte)
        serveur.programmer(QStringLiteral("POST"), QStringLiteral("/sessions/ouvrir"), ContractServer::Panne::refus(500));
    EXPECT_TRUE(await(container->read(Sessions::sessionNotifierProvider.notifier()).ouvrir(fond)));
    // The opening invalidates the till's session, which is read again: its old value (no session)
    // may still be there for a turn.
    std::optional<Local::LocalSession> session;
    // A value is accepted only when the provider is not loading, so a stale one kept during a
    // reload is passed over.
    EXPECT_TRUE(waitUntil([&] {
        const auto &etat = container->read(Sessions::sessionNotifierProvider);
        if (etat.hasValue() && !etat.isLoading())
            session = *etat.valueOrNull();
        return session.has_value();
    })) << "the till holds the session opened";
    attendreLeServeur();
    // If the wait ran out, the test has already been marked as failed and an empty session is
    // returned instead of dereferencing nothing.
    return session.value_or(Local::LocalSession{});
}

void CaisseBaseFixture::produitLocal(const QString &id, qint64 stock, bool suivi, bool serie)
{
    auto p = Local::LocalProduitsCompanion::insert(id, QStringLiteral("b1"), id);
    p.stockActuel = stock;
    p.suiviStock = suivi;
    p.gereParSerie = serie;
    p.synced = true;
    await(db()->upsertProduit(p));
}

qint64 CaisseBaseFixture::stock(const QString &id)
{
    // The sum variable starts at 0, so a product without a row reads as stock 0, the same as one
    // that is sold out.
    auto lecture = db()->executer([id](Local::Requetes &r) {
        qint64 s = 0;
        r.connexion().forEach(u"SELECT stock_actuel FROM local_produits WHERE id = ?"_qs, {id},
                              [&](const Sql::Row &l) { s = l.integer("stock_actuel"); });
        return s;
    });
    return await(std::move(lecture));
}

Local::LocalTier CaisseBaseFixture::clientLocal(const QString &id, const QString &nom, qint64 achats, qint64 points,
                                                std::optional<QString> telephone, bool synced, double dette)
{
    auto tier = Local::LocalTiersCompanion::insert(id, QStringLiteral("b1"), nom, QStringLiteral("CLIENT"));
    tier.telephone = telephone;
    tier.fideliteAchats = achats;
    tier.fidelitePoints = points;
    tier.soldeDu = dette;
    tier.synced = synced;
    await(db()->upsertTier(tier));
    // The row was written just above, so the lookup is dereferenced directly; reading it back
    // gives the record as the database holds it.
    return *await(db()->getTier(id));
}

void CaisseBaseFixture::panier(const QList<Kovalu::Caisse::PanierItem> &lignes)
{
    container->read(Kovalu::Caisse::panierProvider.notifier()).remplacer(lignes);
}

void CaisseBaseFixture::choisirClient(const std::optional<Local::LocalTier> &client)
{
    container->read(Kovalu::Caisse::clientSelectionneProvider.notifier()).set(client);
}

bool CaisseBaseFixture::vendre(const QString &mode, Kovalu::Caisse::OptionsVente options, std::optional<QString> operateur)
{
    return await(caisse().enregistrerVente(mode, operateur, std::move(options)));
}

std::optional<Local::LocalVente> CaisseBaseFixture::venteLocale(const QString &id)
{
    return await(db()->executer([id](Local::Requetes &r) { return r.getVente(id); }));
}

std::vector<Local::LocalLignesVenteData> CaisseBaseFixture::lignesDe(const QString &id)
{
    return await(db()->getLignesByVente(id));
}

qint64 CaisseBaseFixture::nombreVentes()
{
    return await(db()->executer([](Local::Requetes &r) {
        return r.connexion().selectSingle(u"SELECT COUNT(*) AS n FROM local_ventes"_qs, {},
                                          [](const Sql::Row &l) { return l.integer("n"); });
    }));
}

} // namespace Kovalu::Testing
