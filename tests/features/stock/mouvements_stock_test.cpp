// Stock movements over a real database and the contract server: one entry or exit with its stock
// and average cost, the bulk setting of counted levels, the author read from the token, the local
// effects of an accepted return, the sales per day and the recent count.
#include "data/local/tables.h"
#include "support/caisse_base_fixture.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/stock.h"
#include "features/sync/sync.h"
#include "features/ventes/ventes.h"
#include "framework/state/await_value.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Local::LocalMouvementsStockData;

// Puts together a three-part token around any payload, even one that is not JSON. The payload uses
// the URL alphabet of Base64 without padding, as tokens do; the other two parts are fixed text and
// nothing is signed.
QString jwt(const QByteArray &charge)
{
    return u"eyJhbGciOiJIUzI1NiJ9."_s
           + QString::fromLatin1(charge.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
           + u".c2lnbmF0dXJl"_s;
}

class MouvementsStockTest : public CaisseBaseFixture {
protected:
    // Read from the current container at each call, because recreer destroys the previous one and
    // a kept reference would dangle.
    Stock::MouvementsStockNotifier &mouvements() { return container->read(Stock::mouvementsCrudProvider.notifier()); }

    // Stores the product and returns it as the database gives it back. The server gets it only
    // when it is marked as synced, and without cost or unit, so those are to be checked on the
    // device.
    Local::LocalProduit produit(const QString &id, qint64 stock, double moyen = 0, bool synced = true,
                                std::optional<QString> unite = std::nullopt, bool suivi = true, bool serie = false)
    {
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, u"Produit "_s + id);
        p.stockActuel = stock;
        p.prixAchatMoyen = moyen;
        p.synced = synced;
        p.unite = unite;
        p.suiviStock = suivi;
        p.gereParSerie = serie;
        // A fixed date well in the past: if recording a movement touched the product's update
        // time, the comparison would show it.
        p.updatedAt = QDateTime(QDate(2024, 1, 2), QTime(8, 0), Qt::UTC);
        await(db()->upsertProduit(p));
        if (synced)
            serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = u"Produit "_s + id, .stockActuel = int(stock)});
        return *await(db()->getProduit(id));
    }
    // Returns the movements of the whole shop, so a test that records several finds its own by
    // product.
    std::vector<LocalMouvementsStockData> lignes()
    {
        return await(db()->executer([](Local::Requetes &r) { return r.getMouvementsByBoutique(u"b1"_s); }));
    }
    // A new container over the same database and server (a new token, new identifiers).
    void recreer()
    {
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        // Waits for the end of loading and not for a session, since one test starts without a
        // token and would have none to wait for.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
};

// --- Recording ----------------------------------------------------------------------------------

TEST_F(MouvementsStockTest, OneMovementWritesItsRowItsStockAndTheAverageCostOfAPricedEntry)
{
    struct Cas {
        const char *nom;
        bool synced;
        qint64 stock;
        double moyen;
        const char *type;
        qint64 quantite;
        const char *motif;
        // No price and a price of 0 are separate inputs, and the cases show the same outcome for
        // both: the cost does not move and the motif gets no price.
        std::optional<double> prix;
        double moyenAttendu;
        qint64 stockAttendu;
        const char *motifAttendu;
        std::optional<double> prixLu; // what the upload reads back from the motif
    };
    // 10 at 800 plus 10 at 1,000 average 900. From a stock of 0 or less the price stands alone:
    // with −4 in stock, 6 at 750 give 750, where averaging would give 650. The cost keeps two
    // decimals, 333.34, but the motif shows 333 and that is what is read back. A price typed by
    // the user has "prix" turned into "coût", so only the suffix added by the application is read
    // as a price.
    const std::vector<Cas> cas{
        {"entrée au prix moyen", true, 10, 800, "ENTREE", 10, "Livraison", 1000, 900, 20,
         "Livraison · prix d’achat 1 000 F l’unité", 1000},
        {"stock nul : le prix seul, à deux décimales", true, 0, 800, "ENTREE", 3, "Livraison", 333.335, 333.34, 3,
         "Livraison · prix d’achat 333 F l’unité", 333},
        {"stock négatif : le prix seul", true, -4, 800, "ENTREE", 6, "Livraison", 750, 750, 2,
         "Livraison · prix d’achat 750 F l’unité", 750},
        {"produit pas encore envoyé : coût gardé, prix dans le motif", false, 10, 800, "ENTREE", 10, "Livraison", 1000,
         800, 20, "Livraison · prix d’achat 1 000 F l’unité", 1000},
        {"sortie : le prix ne compte pas", true, 10, 800, "SORTIE", 4, "Casse", 1000, 800, 6, "Casse", std::nullopt},
        {"prix nul : aucun prix", true, 10, 800, "ENTREE", 1, "Don reçu", 0.0, 800, 11, "Don reçu", std::nullopt},
        {"un prix tapé dans le motif ne porte rien", true, 10, 800, "ENTREE", 2, "Retour · prix d’achat 9 F l’unité",
         std::nullopt, 800, 12, "Retour · coût d’achat 9 F l’unité", std::nullopt},
        {"le suffixe de l'application l'emporte", true, 10, 800, "ENTREE", 10, "Lot · prix d'achat 1 F l'unité", 1000, 900,
         20, "Lot · coût d’achat 1 F l'unité · prix d’achat 1 000 F l’unité", 1000},
    };
    // Offline: the push each recording asks for would otherwise race the reads below.
    reseau->emettre({Platform::TypeConnexion::aucune});
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one database, so each gets its own product; otherwise the stock and cost
        // left by one would feed the next.
        const QString id = u"p%1"_s.arg(++n);
        const auto p = produit(id, c.stock, c.moyen, c.synced, u"pièce"_s);
        // The product is passed as it was read just before, and the checks compare it with the row
        // read afterwards.
        await(mouvements().enregistrerMouvement(p, QString::fromLatin1(c.type), c.quantite, QString::fromUtf8(c.motif), c.prix));

        const auto apres = *await(db()->getProduit(id));
        EXPECT_DOUBLE_EQ(apres.prixAchatMoyen, c.moyenAttendu);
        EXPECT_EQ(apres.stockActuel, c.stockAttendu);
        EXPECT_EQ(apres.synced, c.synced) << "the cost update leaves the product's flag alone";
        EXPECT_EQ(apres.updatedAt, p.updatedAt);
        const auto liste = lignes();
        // Rows of earlier cases are still there, so the movement is looked up by its product
        // rather than by its position.
        const auto m = std::find_if(liste.begin(), liste.end(), [&](const auto &l) { return l.produitId == id; });
        ASSERT_NE(m, liste.end());
        EXPECT_EQ(m->motif, QString::fromUtf8(c.motifAttendu));
        // The price travels to the server inside the text of the motif, so what is written here
        // must be readable by the synchronisation code.
        EXPECT_EQ(Sync::prixAchatDuMotif(m->motif), c.prixLu);
        EXPECT_EQ(m->typeMouvement, QString::fromLatin1(c.type));
        EXPECT_EQ(m->quantite, c.quantite);
        // Name, unit and author's name are copied into the movement itself, so the row can be read
        // without its product.
        EXPECT_EQ(m->produitNom, u"Produit "_s + id);
        EXPECT_EQ(m->unite, u"pièce"_s);
        EXPECT_EQ(m->auteurNom, u"Awa"_s);
        EXPECT_EQ(m->dateMouvement, horloge.now());
        // The row stays marked as not sent until an upload takes it, and the device is offline
        // here.
        EXPECT_FALSE(m->synced);
    }
}

TEST_F(MouvementsStockTest, RefusalsWriteNothing)
{
    // The phone is both tracked and serial, so its refusal comes from the serial numbers and not
    // from missing stock tracking.
    const auto serie = produit(u"tel"_s, 2, 0, true, std::nullopt, true, true);
    const auto riz = produit(u"riz"_s, 5);
    struct Cas {
        const char *nom;
        Local::LocalProduit produit;
        const char *type;
        qint64 quantite;
        const char *message;
    };
    const std::vector<Cas> cas{
        {"suivi par IMEI", serie, "ENTREE", 1,
         "Ce produit est suivi par IMEI : ajoutez ou retirez ses numéros pour changer le stock."},
        {"quantité nulle", riz, "SORTIE", 0, "La quantité doit être supérieure à zéro"},
        {"type inconnu", riz, "AJUST", 2, "Type de mouvement inconnu"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            // A price goes with each attempt, including the exit, so a refusal that came too late
            // could also leave a changed cost behind.
            await(mouvements().enregistrerMouvement(c.produit, QString::fromLatin1(c.type), c.quantite, u"Casse"_s, 100.0));
            // Reached only when the call returns normally. It marks the test as failed and lets
            // the next cases run.
            ADD_FAILURE() << "accepted";
        } catch (const Core::AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
    // Checked once after the loop, so it covers the three refusals together.
    EXPECT_TRUE(lignes().empty());
    EXPECT_EQ(stock(u"tel"_s), 2);
    EXPECT_EQ(stock(u"riz"_s), 5);
}

TEST_F(MouvementsStockTest, AFailureInTheTransactionLeavesNeitherTheCostNorTheRowNorTheStock)
{
    // The source hands out the same identifier twice, which makes the second insertion fail inside
    // the transaction.
    uuids = std::make_shared<FakeUuidSource>(QStringList{u"m-1"_s, u"m-1"_s});
    // The existing container was built before this source, so a new one is needed for the notifier
    // to use it.
    recreer();
    const auto p = produit(u"p1"_s, 10, 800);
    // The first entry succeeds: (10 × 800 + 10 × 1,000) / 20 = 900, with 20 in stock. This is the
    // state that the failed entry must leave untouched.
    await(mouvements().enregistrerMouvement(p, u"ENTREE"_s, 10, u"Livraison"_s, 1000.0));
    ASSERT_EQ(stock(u"p1"_s), 20);
    const auto avant = *await(db()->getProduit(u"p1"_s));
    // The second entry gets the same identifier: its row cannot go in after its cost was computed.
    EXPECT_ANY_THROW(await(mouvements().enregistrerMouvement(avant, u"ENTREE"_s, 20, u"Livraison"_s, 100.0)));
    // Without the rollback the cost would be (20 × 900 + 20 × 100) / 40 = 500 and the stock 40.
    // Cost, row and stock are saved together or not at all.
    const auto apres = *await(db()->getProduit(u"p1"_s));
    EXPECT_DOUBLE_EQ(apres.prixAchatMoyen, 900);
    EXPECT_EQ(apres.stockActuel, 20);
    EXPECT_EQ(lignes().size(), 1u);
}

TEST_F(MouvementsStockTest, WithoutAShopNothingIsWritten)
{
    // The token is removed before the container is rebuilt, so the new one starts without a
    // session.
    storage->values.remove(QString::fromLatin1(Core::SecureStorageService::kJwt));
    recreer();
    // The product names a shop of its own, b1, and the call is still refused: the shop has to come
    // from the session.
    const Local::LocalProduit p{.id = u"p1"_s, .boutiqueId = u"b1"_s, .nom = u"Riz"_s};
    try {
        await(mouvements().enregistrerMouvement(p, u"ENTREE"_s, 1, u"Livraison"_s));
        ADD_FAILURE() << "accepted";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"Session ou boutique introuvable"_s);
    }
    try {
        // The bulk setting applies the same rule and gives the same message as a single movement.
        await(mouvements().fixerStock({p}, 3));
        ADD_FAILURE() << "accepted";
    } catch (const Core::AppException &e) {
        EXPECT_EQ(e.message(), u"Session ou boutique introuvable"_s);
    }
}

// --- Author -------------------------------------------------------------------------------------

TEST(ExtraireUserIdDuJwt, ReadsATextSubOnly)
{
    // The token must have three parts and a JSON object as payload, with "sub" as text: the number
    // 42 is not converted, and an array, plain words or bad Base64 give nothing. The accented case
    // checks that the payload is read as UTF-8. An unreadable token gives an empty result and not
    // an exception, which lets a movement be written without its author's id.
    const std::vector<std::pair<QString, std::optional<QString>>> cas{
        {jwt(R"({"sub":"u-42","role":"OWNER"})"), u"u-42"_s},
        {jwt(R"({"sub":"é"})"), u"é"_s},
        {jwt(R"({"sub":42})"), std::nullopt},
        {jwt(R"(["u-42"])"), std::nullopt},
        {jwt("pas du json"), std::nullopt},
        {u"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ1LTQyIn0"_s, std::nullopt}, // two parts
        {u"a.b.c.d"_s, std::nullopt},
        {u"a.!!!.c"_s, std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto &[jeton, attendu] : cas)
        EXPECT_EQ(Stock::extraireUserIdDuJwt(jeton), attendu) << jeton.toStdString();
}

TEST_F(MouvementsStockTest, TheAuthorIsTheTokensSubAndAnUnreadableTokenStillWrites)
{
    // One readable token, one whose "sub" is a number and one with two parts. The last two must
    // still let the entry through.
    const std::vector<std::pair<QString, std::optional<QString>>> cas{
        {jwt(R"({"sub":"u-42"})"), u"u-42"_s},
        {jwt(R"({"sub":7})"), std::nullopt},
        {u"deux.parties"_s, std::nullopt},
    };
    int n = 0;
    for (const auto &[jeton, auteur] : cas) {
        SCOPED_TRACE(jeton.toStdString());
        // The server has to know the token as an account of shop b1, and the token has to be in
        // storage, before the container is rebuilt and reads it.
        serveur.ajouterCompte(jeton, {u"b1"_s});
        storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), jeton);
        recreer();
        // The database outlives the container, so the rows of earlier tokens remain and a new
        // product id tells them apart.
        const QString id = u"p%1"_s.arg(++n);
        const auto p = produit(id, 1);
        await(mouvements().enregistrerMouvement(p, u"ENTREE"_s, 1, u"Livraison"_s));
        const auto liste = lignes();
        const auto m = std::find_if(liste.begin(), liste.end(), [&](const auto &l) { return l.produitId == id; });
        ASSERT_NE(m, liste.end());
        // Without a readable "sub" the identifier stays empty, while the name is still filled in:
        // it does not come from the token.
        EXPECT_EQ(m->auteurId, auteur);
        EXPECT_EQ(m->auteurNom, u"Awa"_s);
    }
}

// --- Bulk setting -------------------------------------------------------------------------------

TEST_F(MouvementsStockTest, FixerStockWritesOneMovementPerChangedTrackedProductAndAsksOnePushWithoutWaiting)
{
    // Three reasons to write nothing when setting 0: the stock is already 0, the product is not
    // tracked, or its stock follows serial numbers.
    const auto deja = produit(u"deja"_s, 0);
    const auto libre = produit(u"libre"_s, 5, 0, true, std::nullopt, false);
    const auto tel = produit(u"tel"_s, 5, 0, true, std::nullopt, true, true);
    EXPECT_EQ(await(mouvements().fixerStock({deja, libre, tel}, 0)), 0);
    // Lets any synchronisation finish first; checking at once could miss a push that was about to
    // start.
    attendreLaSynchro();
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty()) << "nothing written, nothing to push";
    EXPECT_TRUE(lignes().empty());

    const auto cinq = produit(u"cinq"_s, 5, 0, true, u"sac"_s);
    const auto deux = produit(u"deux"_s, -2);
    // Built by hand and not stored in the database. It is marked as tracked, so it is skipped
    // because no row exists and not for lack of tracking.
    const Local::LocalProduit absent{.id = u"absent"_s, .boutiqueId = u"b1"_s, .nom = u"Absent"_s, .suiviStock = true};
    // The answer to the push is held back for 800 ms. A call that waited for the upload would find
    // its rows already marked as sent, and the loop below would fail.
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(800ms));
    // Five products are given and two are written: cinq goes from 5 to 0 and deux from −2 to 0.
    EXPECT_EQ(await(mouvements().fixerStock({cinq, libre, absent, deux, deja}, 0)), 2);
    auto liste = lignes();
    ASSERT_EQ(liste.size(), 2u);
    for (const auto &m : liste)
        EXPECT_FALSE(m.synced) << "the call does not wait for the upload";
    const auto sortie = std::find_if(liste.begin(), liste.end(), [](const auto &m) { return m.produitId == u"cinq"; });
    ASSERT_NE(sortie, liste.end());
    EXPECT_EQ(sortie->typeMouvement, u"SORTIE"_s);
    EXPECT_EQ(sortie->quantite, 5);
    EXPECT_EQ(sortie->motif, u"Modification générale : stock mis à 0"_s);
    EXPECT_EQ(sortie->unite, u"sac"_s);
    const auto entree = std::find_if(liste.begin(), liste.end(), [](const auto &m) { return m.produitId == u"deux"; });
    ASSERT_NE(entree, liste.end());
    EXPECT_EQ(entree->typeMouvement, u"ENTREE"_s);
    // The quantity is the distance to the target and stays positive; the direction is carried by
    // the type. Going from −2 to 0 is therefore an entry of 2.
    EXPECT_EQ(entree->quantite, 2);
    EXPECT_EQ(entree->dateMouvement, sortie->dateMouvement);
    EXPECT_EQ(stock(u"cinq"_s), 0);
    EXPECT_EQ(stock(u"deux"_s), 0);
    EXPECT_EQ(stock(u"libre"_s), 5);
    EXPECT_EQ(stock(u"tel"_s), 5);

    // The limit of 5 s leaves room for the delayed answer.
    ASSERT_TRUE(waitUntil([&] { return serveur.mouvements().size() == 2; }, 5s));
    // The server holds the movements before the device has marked its rows as sent, so this needs
    // a wait of its own.
    EXPECT_TRUE(waitUntil([&] {
        const auto l = lignes();
        return std::all_of(l.begin(), l.end(), [](const auto &m) { return m.synced; });
    }));
    // The number is checked again once synchronisation has settled, so that a second push of the
    // same rows would show up.
    attendreLaSynchro();
    EXPECT_EQ(serveur.mouvements().size(), 2) << "each movement taken once";
}


// --- Read side ----------------------------------------------------------------------------------

TEST_F(MouvementsStockTest, SalesPerDayComeFromTheServerElseFromTheLocalSalesOfSixtyDays)
{
    // 14 March comes twice in the answer. The later entry replaces the earlier one: 5 articles and
    // 2 sales, not 9 and 4, and not their sum.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/mouvements-stock/ventes-par-jour"_s), [](const FakeServer::Request &) {
        return FakeServer::json(200, QJsonArray{QJsonObject{{"date", "2024-03-14"}, {"nb_articles", 9}, {"nb_ventes", 4}},
                                                QJsonObject{{"date", "2024-03-14"}, {"nb_articles", 5}, {"nb_ventes", 2}},
                                                QJsonObject{{"date", "2024-03-15"}, {"nb_articles", 1}, {"nb_ventes", 1}}});
    });
    auto lecture = [this] {
        // Drops the value read before, so that the second reading asks the server again and meets
        // the failure.
        container->invalidate(Stock::ventesParJourProvider);
        auto attente = State::awaitValue(*container, Stock::ventesParJourProvider);
        return await(std::move(attente));
    };
    const Stock::VentesParJour serveurJours = lecture();
    EXPECT_EQ(serveurJours, (Stock::VentesParJour{{QDate(2024, 3, 14), {.articles = 5, .ventes = 2}},
                                                  {QDate(2024, 3, 15), {.articles = 1, .ventes = 1}}}));

    const QDateTime maintenant = horloge.now();
    struct Vente {
        const char *id;
        const char *boutique;
        qint64 ilYA; // seconds
        QList<qint64> quantites;
    };
    // v4 lies 60 s beyond sixty days (60 × 86,400 = 5,184,000) and v5 belongs to another shop, so
    // both are left out. v6 has no lines: it adds a sale and no article. The quantities 8 and 16
    // would stand out if an excluded sale slipped in.
    const std::vector<Vente> ventes{
        {"v1", "b1", 3600, {2, 3}},
        {"v2", "b1", 7200, {1}},
        {"v3", "b1", 59 * 86400, {4}},
        {"v4", "b1", 5'184'000 + 60, {8}},
        {"v5", "b2", 60, {16}},
        {"v6", "b1", 600, {}},
    };
    for (const Vente &v : ventes) {
        auto vente = Local::LocalVentesCompanion::insert(QString::fromLatin1(v.id), QString::fromLatin1(v.boutique), u"ESPECES"_s);
        vente.dateVente = maintenant.addSecs(-v.ilYA);
        vente.montantTotal = 1000.0;
        std::vector<Local::LocalLignesVenteCompanion> lignes;
        for (qint64 q : v.quantites) {
            auto l = Local::LocalLignesVenteCompanion::insert(QString::fromLatin1(v.id), 100);
            l.quantite = q;
            // A factor of 12 on each line tells the two ways of counting apart: v1 gives 2 + 3 = 5
            // articles as sold and would give 60 in base units.
            l.facteur = 12;
            lignes.push_back(l);
        }
        // The sale goes in before its lines, which refer to it by identifier, and the transaction
        // keeps them together.
        auto ecriture = db()->transaction([vente, lignes](Local::Requetes &r) {
            r.insertVente(vente);
            for (const auto &l : lignes)
                r.insertLigneVente(l);
        });
        await(std::move(ecriture));
    }
    // Replaces the earlier answer on the same route with an error, which sends the next reading to
    // the local sales.
    serveur.http().on(u"GET"_s, ContractServer::api(u"/mouvements-stock/ventes-par-jour"_s), [](const FakeServer::Request &) {
        return FakeServer::json(500, QJsonObject{{"detail", "panne"}});
    });
    // Sales are grouped by calendar day in local time, so the expected dates are computed the same
    // way.
    const auto jour = [&](qint64 ilYA) { return maintenant.addSecs(-ilYA).toLocalTime().date(); };
    Stock::VentesParJour attendu;
    // Amounts are added rather than assigned: sales from 10 minutes, one hour and two hours ago
    // share a day or fall on both sides of midnight, depending on the clock's time.
    attendu[jour(3600)].articles += 5;
    attendu[jour(3600)].ventes += 1;
    attendu[jour(7200)].articles += 1;
    attendu[jour(7200)].ventes += 1;
    attendu[jour(600)].ventes += 1;
    // Assigned directly, since 59 days back cannot share a day with the recent sales. It is the
    // oldest sale still inside the sixty days.
    attendu[jour(59 * 86400)] = {.articles = 4, .ventes = 1};
    EXPECT_EQ(lecture(), attendu) << "line quantities as sold, not in base units";
}

TEST_F(MouvementsStockTest, TheRecentCountHoldsTheLastTwentyFourHours)
{
    // m2 is one second older than 24 hours and falls out, while m1 and m3 count. The rows are
    // inserted directly because recording a movement would stamp it with the current time.
    for (const auto &[id, ilYA] : std::vector<std::pair<QString, qint64>>{{u"m1"_s, 3600}, {u"m2"_s, 86'400 + 1}, {u"m3"_s, 60}}) {
        auto m = Local::LocalMouvementsStockCompanion::insert(id, u"b1"_s, u"p1"_s, u"ENTREE"_s, 1, u"Livraison"_s, u"Awa"_s);
        m.dateMouvement = horloge.now().addSecs(-ilYA);
        auto ecriture = db()->executer([m](Local::Requetes &r) { r.inserer(Local::Tables::localMouvementsStock(), m.colonnes()); });
        await(std::move(ecriture));
    }
    // The subscription keeps the provider alive while its count catches up with the rows.
    auto abonnement = container->listen(Stock::mouvementsRecentsCountProvider, [](auto, auto) {});
    EXPECT_TRUE(waitUntil([&] { return container->read(Stock::mouvementsRecentsCountProvider) == 2; }));
}

// --- Rules --------------------------------------------------------------------------------------

TEST(RecalculerStock, AddsTakesOrRefuses)
{
    // The arguments are the quantity, then the current stock, then the type. Taking 5 from 3 gives
    // −2: the stock may go below zero, and such an exit is not refused.
    EXPECT_EQ(Stock::recalculerStock(5, 3, u"ENTREE"_s), 8);
    EXPECT_EQ(Stock::recalculerStock(5, 3, u"SORTIE"_s), -2);
    EXPECT_THROW(Stock::recalculerStock(0, 3, u"ENTREE"_s), Core::AppException);
    // The type is compared with its exact case, so "entree" is unknown and throws just like a
    // quantity of 0.
    EXPECT_THROW(Stock::recalculerStock(1, 3, u"entree"_s), Core::AppException);
}

TEST(GenreMouvement, AnEntryNamedAReturnIsAReturn)
{
    // Only an entry can become a return, and only when its motif begins with the word, whatever
    // the case, the accents in capitals or the spaces before it. "Inventaire · retour" has it
    // later and stays an entry, an exit called "Retour fournisseur" stays an exit, and an unknown
    // type is shown as an exit.
    const std::vector<std::tuple<const char *, const char *, Stock::GenreMouvement>> cas{
        {"ENTREE", "Livraison fournisseur", Stock::GenreMouvement::entree},
        {"ENTREE", "  Retour client", Stock::GenreMouvement::retour},
        {"ENTREE", "ÉCHANGE d'un article", Stock::GenreMouvement::retour},
        {"ENTREE", "Inventaire · retour", Stock::GenreMouvement::entree},
        {"SORTIE", "Retour fournisseur", Stock::GenreMouvement::sortie},
        {"AUTRE", "Casse", Stock::GenreMouvement::sortie},
    };
    for (const auto &[type, motif, genre] : cas) {
        LocalMouvementsStockData m;
        m.typeMouvement = QString::fromLatin1(type);
        m.motif = QString::fromUtf8(motif);
        EXPECT_EQ(Stock::genreMouvement(m), genre) << motif;
    }
}

} // namespace
} // namespace Kovalu::Testing
