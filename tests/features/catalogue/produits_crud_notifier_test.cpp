// The product service over a real database and the contract server: creation local first with
// its one upload, variants, bulk edits, edits and deletions decided by the server, and the
// catalogue providers following every change.
#include "support/caisse_base_fixture.h"
#include "features/catalogue/catalogue.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/http/http_client.h"
#include "framework/http/http_error.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::ConditionnementModel;
using Panne = ContractServer::Panne;

// Fixture for the product service tests. A test usually seeds the contract server, the local
// database or both, runs one operation of the notifier, then compares the request that left with
// the row that was stored. The helpers block until the database answers, so the test bodies read
// as plain sequential code.
class ProduitsCrudTest : public CaisseBaseFixture {
protected:
    // Read again from the container at each call, so a test that replaces `container` gets the
    // notifier of the new one and not that of the destroyed one.
    Catalogue::ProduitsCrudNotifier &crud() { return container->read(Catalogue::produitsCrudProvider.notifier()); }

    std::optional<Local::LocalProduit> ligne(const QString &id) { return await(db()->getProduit(id)); }
    std::vector<Local::LocalConditionnement> niveaux(const QString &id) { return await(db()->getConditionnementsDuProduit(id)); }
    std::vector<Local::LocalProduit> produitsB1() { return await(db()->getProduitsByBoutique(u"b1"_s)); }

    // Counts the requests that arrived, not the products that were accepted: a creation the server
    // refused is in this list too.
    QList<FakeServer::Request> creations() const { return serveur.requetes(u"POST"_s, u"/produits/"_s); }
    // Gives the body of the latest matching request, or an empty object when there was none. An
    // absent key therefore reads the same in both cases; a test that must tell them apart also
    // checks the number of requests.
    QJsonObject dernierCorps(const QString &methode, const QString &chemin) const
    {
        const auto liste = serveur.requetes(methode, chemin);
        return liste.isEmpty() ? QJsonObject() : liste.last().json().toObject();
    }

    // A product the server and the device both have.
    void produitCommun(const QString &id, qint64 stock, double prixAchat = 0, std::optional<QString> unite = std::nullopt,
                       bool serie = false)
    {
        // The server's copy and the local row below carry the same prices, stock and alert level,
        // so a difference found later comes from the operation under test. The id doubles as the
        // name.
        serveur.ajouterProduit(u"b1"_s, {.id = id, .nom = id, .prixAchatMoyen = prixAchat, .prixVenteSuggere = 1000,
                                          .stockActuel = int(stock), .stockAlerte = 2, .gereParSerie = serie,
                                          .unite = unite});
        auto p = Local::LocalProduitsCompanion::insert(id, u"b1"_s, id);
        p.stockActuel = stock;
        p.stockAlerte = 2;
        p.prixAchatMoyen = prixAchat;
        p.prixVenteSuggere = 1000.0;
        p.gereParSerie = serie;
        p.unite = unite;
        // The row starts as already sent, so the product itself has nothing waiting and a test can
        // check that an edit leaves the flag set.
        p.synced = true;
        await(db()->upsertProduit(p));
    }

    // The smallest edit of a product made by `produitCommun`: same name, sale price and alert
    // level as seeded. Purchase price, unit, packagings and the rest stay unset, so a test sets
    // just the field it studies.
    Catalogue::ModificationProduit modification(const QString &id)
    {
        return {.id = id, .nom = id, .prixVenteSuggere = 1000, .stockAlerte = 2};
    }

    // Runs one creation refused with `statut` and `detail` and expects `message` in the exception,
    // then checks that nothing of it remains. Its ASSERT lines leave this helper and not the
    // calling test, so callers do nothing after it.
    void verifierRefus(int statut, std::optional<QString> detail, const QString &message);

    // Reads what the provider holds at this moment, without waiting as `attendre` does.
    template <typename P>
    auto valeur(const P &provider)
    {
        return container->read(provider).requireValue();
    }
    // Waits for the provider's value to satisfy `test` (the provider is listened meanwhile).
    template <typename P, typename Test>
    bool attendre(const P &provider, Test test)
    {
        // The provider is read again at each poll, and `hasValue` comes first so that a provider
        // still loading counts as "not yet" and `test` receives a real value. Returns false when
        // five seconds pass without a match.
        return waitUntil([&] {
            const auto v = container->read(provider);
            return v.hasValue() && test(v.requireValue());
        }, 5s);
    }
};

// --- Creation -----------------------------------------------------------------------------------

TEST_F(ProduitsCrudTest, AnOnlineCreationIsPostedOnceWithTheFilledRequestAndMarkedSynced)
{
    // One creation: the stock and barcode typed in, then the stock and barcode expected both in
    // the row and on the wire.
    struct Cas {
        const char *nom;
        qint64 stock;
        bool serie;
        std::optional<QString> code;
        qint64 stockAttendu;
        std::optional<QString> codeAttendu;
    };
    // The first barcode loses its surrounding spaces, and the one made of spaces becomes no
    // barcode at all. The product tracked by serial number starts at 0 although 5 was given, while
    // the other two keep their stock.
    const std::vector<Cas> cas{
        {"Riz", 7, false, u"  6130001  "_s, 7, u"6130001"_s},
        {"Tecno Spark", 5, true, u"   "_s, 0, std::nullopt},
        {"Savon", 3, false, std::nullopt, 3, std::nullopt},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Catalogue::OptionsProduit options;
        options.codeBarre = c.code;
        options.gereParSerie = c.serie;
        // A zero and a negative tier price both mean "no price" at creation: the row stores null
        // and the request leaves the key out.
        options.prixGrossiste = 0.0;
        options.prixRevendeur = -1.0;
        // The three cases share one server, so the count is taken before each creation; exactly
        // one more request afterwards shows that the product was not posted a second time.
        const qsizetype avant = creations().size();
        const QString id = await(crud().createProduit(QString::fromUtf8(c.nom), c.stock, 2, 800, 1000, options));
        ASSERT_EQ(creations().size(), avant + 1);
        const QJsonObject corps = creations().last().json().toObject();
        const auto stocke = ligne(id);
        ASSERT_TRUE(stocke);
        EXPECT_TRUE(stocke->synced);
        EXPECT_EQ(stocke->boutiqueId, u"b1"_s);
        EXPECT_EQ(stocke->stockActuel, c.stockAttendu);
        EXPECT_EQ(corps.value(u"stock_actuel").toInt(), c.stockAttendu);
        EXPECT_EQ(stocke->codeBarre, c.codeAttendu);
        // A product without a barcode may leave the key out or send null; both count as absent
        // here.
        EXPECT_EQ(corps.contains(u"code_barre") && !corps.value(u"code_barre").isNull(), c.codeAttendu.has_value());
        if (c.codeAttendu)
            EXPECT_EQ(corps.value(u"code_barre").toString(), *c.codeAttendu);
        EXPECT_EQ(stocke->prixGrossiste, std::nullopt);
        EXPECT_EQ(stocke->prixRevendeur, std::nullopt);
        EXPECT_FALSE(corps.contains(u"prix_grossiste"));
        EXPECT_FALSE(corps.contains(u"prix_revendeur"));
        // The identifier is chosen on the device and sent along, so the local row and the server's
        // product are the same one from the start.
        EXPECT_EQ(corps.value(u"id").toString(), id);
        EXPECT_EQ(corps.value(u"stock_alerte").toInt(), 2);
    }
}

TEST_F(ProduitsCrudTest, PackagingsKeepOrGetOneIdentifierLocallyAndOnTheWireAndTheirTierPricesAsSent)
{
    Catalogue::OptionsProduit options;
    options.unite = u"pièce"_s;
    // The first level brings its own identifier, which must be kept. The second has none and must
    // receive one, which has to be identical in the row and in the request, or the two sides would
    // hold different levels.
    options.emballages = {ConditionnementModel{.id = u"c-paquet"_s, .nom = u"Paquet"_s, .facteur = 10, .prixVente = 9000,
                                               .prixGrossiste = 0.0, .prixRevendeur = 8500.0},
                          ConditionnementModel{.nom = u"Carton"_s, .facteur = 100, .prixVente = 85000, .codeBarre = u"C100"_s}};
    const QString id = await(crud().createProduit(u"Bonbons"_s, 250, 20, 80, 100, options));

    const auto locaux = niveaux(id);
    ASSERT_EQ(locaux.size(), 2u);
    EXPECT_EQ(locaux[0].id, u"c-paquet"_s);
    EXPECT_EQ(locaux[0].prixGrossiste, std::nullopt);
    EXPECT_EQ(locaux[0].prixRevendeur, 8500.0);
    EXPECT_FALSE(locaux[1].id.isEmpty());
    EXPECT_EQ(locaux[1].codeBarre, u"C100"_s);
    const QJsonArray envoyes = creations().last().json().toObject().value(u"conditionnements").toArray();
    ASSERT_EQ(envoyes.size(), 2);
    EXPECT_EQ(envoyes[0].toObject().value(u"id").toString(), u"c-paquet"_s);
    // The default of -1 tells a missing key from a real zero. A level's zero tier price travels as
    // 0 while the row stores null, unlike the product's own tier prices, which are left out of a
    // creation.
    EXPECT_EQ(envoyes[0].toObject().value(u"prix_grossiste").toDouble(-1), 0.0);
    EXPECT_EQ(envoyes[1].toObject().value(u"id").toString(), locaux[1].id);
    EXPECT_NE(locaux[1].id, id);
}

TEST_F(ProduitsCrudTest, AnUnreachableServerLeavesTheProductListedAndWaiting)
{
    // One failure is an answer of 503, the other a lost answer. In both the creation returns its
    // identifier instead of throwing and keeps the row unsent; a refusal such as 409 or 422
    // removes the row instead.
    const std::vector<std::pair<const char *, Panne>> pannes{
        {"serveur indisponible", Panne::refus(503)},
        {"réponse perdue", Panne::reponsePerdue()},
    };
    for (const auto &[nom, panne] : pannes) {
        SCOPED_TRACE(nom);
        // A container of its own: the previous one's listened catalogue would push this product.
        container = std::make_unique<State::ProviderContainer>(overrides());
        serveur.programmer(u"POST"_s, u"/produits/"_s, panne);
        const QString id = await(crud().createProduit(QString::fromUtf8(nom), 4, 1, 100, 200));
        const auto stocke = ligne(id);
        ASSERT_TRUE(stocke);
        EXPECT_FALSE(stocke->synced);
        // Listed at once, before the background synchronisation that listing starts can send it.
        bool libere = false;
        // Occupies the synchronisation's exclusive section until `libere` turns true, looking
        // every 10 ms. The flag is a local captured by reference, so the block has to be finished
        // before this iteration ends.
        auto bloc = container->read(Sync::syncServiceProvider)->exclusif([&libere]() -> QCoro::Task<void> {
            while (!libere)
                co_await Async::delay(10ms);
        });
        // The callback has nothing to do; the subscription is there to keep the provider listened
        // while `attendre` polls it.
        auto abonnement = container->listen(Catalogue::stockProvider, [](const auto &) {});
        EXPECT_TRUE(attendre(Catalogue::stockProvider, [&](const auto &liste) {
            return std::any_of(liste.begin(), liste.end(), [&](const auto &p) { return p.id == id; });
        }));
        // The flag is set before the wait: awaiting the block first would never return, since its
        // loop ends on this flag.
        libere = true;
        await(std::move(bloc));
    }
}

// With the catalogue listened, the background push meets the refusal first (and records an
// incident), then the creation's own upload.
void ProduitsCrudTest::verifierRefus(int statut, std::optional<QString> detail, const QString &message)
{
    passes->liberer(); // this order of uploads is the one the application's background pass makes
    // This product is seeded on the server alone. Waiting until it is listed shows that the first
    // load is over, and it then serves as the one product that must survive the refused creation.
    serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s});
    auto produits = container->listen(Catalogue::stockProvider, [](const auto &) {});
    auto emballages = container->listen(Catalogue::conditionnementsProvider, [](const auto &) {});
    ASSERT_TRUE(attendre(Catalogue::stockProvider, [](const auto &liste) { return liste.size() == 1; }));
    // Both uploads are refused, the background one and the creation's own. With a single refusal
    // programmed, the second upload would be accepted and the creation would succeed.
    for (int rang = 1; rang <= 2; ++rang)
        serveur.programmer(u"POST"_s, u"/produits/"_s, Panne::refus(statut, detail), rang);
    Catalogue::OptionsProduit options;
    options.unite = u"pièce"_s;
    options.emballages = {ConditionnementModel{.nom = u"Paquet"_s, .facteur = 10, .prixVente = 900}};
    // Kept outside the `catch` so that a creation that throws nothing fails on the ASSERT below,
    // and both message and status can be compared.
    std::optional<Core::AppException> erreur;
    try {
        await(crud().createProduit(u"Bonbons"_s, 20, 2, 80, 100, options));
    } catch (const Core::AppException &e) {
        erreur = e;
    }
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->message(), message);
    EXPECT_EQ(erreur->status(), statut);
    // The product had been written locally before its upload, so the refusal has to undo it: the
    // row, its packaging and the incident the background push recorded. What remains is the
    // product that came from the server.
    ASSERT_EQ(produitsB1().size(), 1u);
    EXPECT_TRUE(await(db()->getConditionnementsDeBoutique(u"b1"_s)).empty());
    EXPECT_TRUE(await(db()->getIncidents()).empty());
    // The listened providers must drop the product too, as they may have shown it between the
    // local write and the refusal.
    EXPECT_TRUE(attendre(Catalogue::stockProvider, [](const auto &liste) { return liste.size() == 1 && liste[0].id == u"riz"_s; }));
    EXPECT_TRUE(attendre(Catalogue::conditionnementsProvider, [](const auto &carte) { return carte.isEmpty(); }));
}

TEST_F(ProduitsCrudTest, AConflictingCreationLeavesNoTraceAndGivesTheServersMessage)
{
    // When the server explains its refusal, its text reaches the caller word for word.
    verifierRefus(409, u"Ce code-barres est déjà utilisé par « Riz »."_s, u"Ce code-barres est déjà utilisé par « Riz »."_s);
}

TEST_F(ProduitsCrudTest, AnInvalidCreationLeavesNoTraceAndGivesTheDefaultMessage)
{
    // Without a detail from the server, the message is the application's own text for this status.
    verifierRefus(422, std::nullopt, u"Données invalides."_s);
}

TEST_F(ProduitsCrudTest, AProductAPushTookMeanwhileIsNotPostedAgain)
{
    auto sync = container->read(Sync::syncServiceProvider);
    bool libere = false;
    // With the synchronisation held, the creation can write its row but has to wait before
    // uploading. That opens the gap in which the test plays the part of a push.
    auto bloc = sync->exclusif([&libere]() -> QCoro::Task<void> {
        while (!libere)
            co_await Async::delay(10ms);
    });
    auto creation = crud().createProduit(u"Riz"_s, 3, 1, 100, 200);
    // The row appears while the creation is still pending, which shows that the local write does
    // not wait for the upload.
    ASSERT_TRUE(waitUntil([this] { return !produitsB1().empty(); }));
    const QString id = produitsB1().front().id;
    // Marks the row as a successful push would. Once released, the creation has to look at the
    // stored flag again rather than trust what it wrote itself; it then returns its identifier
    // without a request.
    await(db()->marquerProduitSync(id));
    libere = true;
    EXPECT_EQ(await(std::move(creation)), id);
    await(std::move(bloc));
    EXPECT_TRUE(creations().isEmpty());
}

TEST_F(ProduitsCrudTest, WithoutAShopNothingIsWritten)
{
    // The container of the fixture is destroyed before its replacement is built with no current
    // shop.
    container.reset();
    std::vector<State::Override> sans = overrides();
    sans.push_back(Auth::currentBoutiqueIdProvider.overrideWithValue(std::nullopt));
    container = std::make_unique<State::ProviderContainer>(sans);
    // Creation, bulk edit and edit in turn. Each must fail with the same message before it touches
    // the database or the network, hence the two empty checks after the loop.
    for (int operation = 0; operation < 3; ++operation) {
        SCOPED_TRACE(operation);
        try {
            if (operation == 0)
                await(crud().createProduit(u"Riz"_s, 3, 1, 100, 200));
            else if (operation == 1)
                await(crud().modifierPlusieurs(std::nullopt, true, {u"p1"_s}, std::nullopt, 500.0, std::nullopt));
            else
                await(crud().updateProduit(modification(u"p1"_s)));
            ADD_FAILURE() << "no failure";
        } catch (const Core::AppException &e) {
            EXPECT_EQ(e.message(), u"Aucune boutique sélectionnée"_s);
        }
    }
    EXPECT_TRUE(produitsB1().empty());
    EXPECT_TRUE(serveur.requetes().isEmpty());
}

// --- Variants -----------------------------------------------------------------------------------

TEST_F(ProduitsCrudTest, VariantsAreNamedAfterTheTrimmedModelAndShareOneModel)
{
    serveur.ajouterCategorie(u"b1"_s, {.id = u"c1"_s, .nom = u"Habits"_s});
    // The model is trimmed and joined to the variant with a long dash: "  T-shirt " and "S · Noir"
    // give "T-shirt — S · Noir". A variant with a stock of 0 is created like the others.
    await(crud().creerVariantes(u"c1"_s, u"  T-shirt "_s, {{u"S · Noir"_s, 3}, {u"S · Blanc"_s, 0}}, 2000, 3500));
    auto produits = produitsB1();
    ASSERT_EQ(produits.size(), 2u);
    // Sorted by descending name so that Noir comes before Blanc whatever order the database
    // returns.
    std::sort(produits.begin(), produits.end(), [](const auto &a, const auto &b) { return a.nom > b.nom; });
    EXPECT_EQ(produits[0].nom, u"T-shirt — S · Noir"_s);
    EXPECT_EQ(produits[1].nom, u"T-shirt — S · Blanc"_s);
    EXPECT_EQ(produits[0].variante, u"S · Noir"_s);
    EXPECT_EQ(produits[0].stockActuel, 3);
    EXPECT_EQ(produits[1].stockActuel, 0);
    for (const auto &p : produits) {
        // No alert level is passed to `creerVariantes`; the service gives each variant a level of
        // 1.
        EXPECT_EQ(p.stockAlerte, 1);
        EXPECT_EQ(p.prixVenteSuggere, 3500.0);
        EXPECT_EQ(p.prixAchatMoyen, 2000.0);
        EXPECT_TRUE(p.modeleId);
        // One model identifier ties the variants together, and it is not the identifier of any of
        // the products.
        EXPECT_EQ(p.modeleId, produits[0].modeleId);
        EXPECT_NE(*p.modeleId, p.id);
    }
}

TEST_F(ProduitsCrudTest, AFailedVariantStopsTheLoopAndKeepsTheEarlierOnes)
{
    // The second upload is refused: Rouge is already accepted and stays, Vert is undone like any
    // refused creation, Bleu is not attempted. That makes two requests and one row.
    serveur.programmer(u"POST"_s, u"/produits/"_s, Panne::refus(422, u"Nom trop long."_s), 2);
    EXPECT_THROW(await(crud().creerVariantes(std::nullopt, u"Pagne"_s, {{u"Rouge"_s, 1}, {u"Vert"_s, 1}, {u"Bleu"_s, 1}}, 0, 5000)),
                 Core::AppException);
    const auto produits = produitsB1();
    ASSERT_EQ(produits.size(), 1u);
    EXPECT_EQ(produits[0].nom, u"Pagne — Rouge"_s);
    EXPECT_EQ(creations().size(), 2);
}

// --- Bulk edit ----------------------------------------------------------------------------------

TEST_F(ProduitsCrudTest, ABulkEditSendsOnlyTheGivenKeysAndChangesOnlyThoseColumnsOfTheShop)
{
    produitCommun(u"p1"_s, 5, 300);
    produitCommun(u"p2"_s, 6, 400);
    // A product of another shop, whose identifier is slipped into the bulk edits below. Its price
    // and category must not move.
    auto autre = Local::LocalProduitsCompanion::insert(u"p3"_s, u"b2"_s, u"p3"_s);
    autre.prixVenteSuggere = 1000.0;
    autre.categorieId = u"c1"_s;
    await(db()->upsertProduit(autre));
    // Only the category is set in this companion, so the update leaves the other columns alone. It
    // goes straight to the database and sends nothing.
    auto rayon = Local::LocalProduitsCompanion();
    rayon.categorieId = u"c1"_s;
    await(db()->modifierProduits(u"b1"_s, {u"p1"_s, u"p2"_s}, rayon));

    // No category with the flag at false means "leave the category as it is", so its key is
    // absent. The later values are the purchase price, the sale price and the alert level, each
    // left alone when null.
    await(crud().modifierPlusieurs(std::nullopt, false, {u"p1"_s, u"p3"_s}, std::nullopt, 1500.0, std::nullopt));
    QJsonObject corps = dernierCorps(u"POST"_s, u"/produits/modifier-plusieurs"_s);
    QStringList cles = corps.keys();
    cles.sort();
    // The whole list of keys is compared, so an extra key fails as surely as a missing one.
    EXPECT_EQ(cles, (QStringList{u"boutique_id"_s, u"ids"_s, u"prix_vente_suggere"_s}));
    auto p1 = ligne(u"p1"_s);
    EXPECT_EQ(p1->prixVenteSuggere, 1500.0);
    EXPECT_EQ(p1->prixAchatMoyen, 300.0);
    EXPECT_EQ(p1->categorieId, u"c1"_s);
    EXPECT_EQ(p1->stockAlerte, 2);
    EXPECT_TRUE(p1->synced);
    EXPECT_EQ(ligne(u"p2"_s)->prixVenteSuggere, 1000.0);
    // p3 was among the identifiers but belongs to b2: the local update is limited to the current
    // shop.
    EXPECT_EQ(ligne(u"p3"_s)->prixVenteSuggere, 1000.0);

    // The same null category with the flag at true means "remove the category". It must travel as
    // an explicit null, since an absent key means no change.
    await(crud().modifierPlusieurs(std::nullopt, true, {u"p1"_s, u"p2"_s, u"p3"_s}, 250.0, std::nullopt, 4));
    corps = dernierCorps(u"POST"_s, u"/produits/modifier-plusieurs"_s);
    EXPECT_TRUE(corps.contains(u"categorie_id"));
    EXPECT_TRUE(corps.value(u"categorie_id").isNull());
    EXPECT_EQ(corps.value(u"stock_alerte").toInt(), 4);
    for (const char *id : {"p1", "p2"}) {
        const auto p = ligne(QString::fromLatin1(id));
        EXPECT_EQ(p->categorieId, std::nullopt);
        EXPECT_EQ(p->prixAchatMoyen, 250.0);
        EXPECT_EQ(p->stockAlerte, 4);
    }
    EXPECT_EQ(ligne(u"p3"_s)->categorieId, u"c1"_s);
}

TEST_F(ProduitsCrudTest, ABulkEditTheServerFailsChangesNothing)
{
    produitCommun(u"p1"_s, 5, 300);
    serveur.http().failRequest(u"POST"_s, ContractServer::api(u"/produits/modifier-plusieurs"_s), 1,
                               FakeServer::json(500, QJsonObject{{"detail", "Erreur interne."}}));
    // The local columns are written after the server has accepted. Writing them first would leave
    // this device with prices the server does not have.
    EXPECT_THROW(await(crud().modifierPlusieurs(std::nullopt, true, {u"p1"_s}, 1.0, 2.0, 3)), Core::AppException);
    const auto p1 = ligne(u"p1"_s);
    EXPECT_EQ(p1->prixVenteSuggere, 1000.0);
    EXPECT_EQ(p1->prixAchatMoyen, 300.0);
    EXPECT_EQ(p1->stockAlerte, 2);
}

// --- Edit ---------------------------------------------------------------------------------------

TEST_F(ProduitsCrudTest, APurchasePriceIsSentOnlyWhenItMovesByHalfACentOrMore)
{
    // The stored price is 5000. A move of 0.004 either way is below half a cent: it is not sent,
    // and the row keeps 5000 rather than the typed figure. A move of 0.005 is sent and stored
    // unrounded.
    const std::vector<std::tuple<double, bool, double>> cas{
        {5000.004, false, 5000.0},
        {4999.996, false, 5000.0},
        {5000.005, true, 5000.005},
        {4000.0, true, 4000.0},
    };
    produitCommun(u"p1"_s, 5, 5000);
    for (const auto &[prix, envoye, stocke] : cas) {
        SCOPED_TRACE(prix);
        auto m = modification(u"p1"_s);
        m.prixAchatMoyen = prix;
        await(crud().updateProduit(m));
        EXPECT_EQ(dernierCorps(u"PATCH"_s, u"/produits/p1"_s).contains(u"prix_achat_moyen"), envoye);
        EXPECT_DOUBLE_EQ(ligne(u"p1"_s)->prixAchatMoyen, stocke);
        // Puts the price back to 5000 after a change that was stored, so the next case is measured
        // from the same base.
        if (envoye) {
            auto retour = modification(u"p1"_s);
            retour.prixAchatMoyen = 5000.0;
            await(crud().updateProduit(retour));
        }
    }
}

TEST_F(ProduitsCrudTest, AnEditWritesTheGivenColumnsAndKeepsSyncStateStockAndModel)
{
    produitCommun(u"p1"_s, 5, 300);
    // Model and variant are not part of the edit below, so they must come out unchanged.
    auto variante = Local::LocalProduitsCompanion();
    variante.modeleId = u"m1"_s;
    variante.variante = u"S"_s;
    await(db()->modifierProduits(u"b1"_s, {u"p1"_s}, variante));
    auto m = modification(u"p1"_s);
    m.nom = u"Riz parfumé"_s;
    m.codeBarre = u" 613 "_s;
    m.prixGrossiste = 900;
    // On an edit a zero tier price is sent as 0, where a creation leaves the key out; the row
    // stores null in both cases.
    m.prixRevendeur = 0;
    m.categorieId = u"c1"_s;
    // The category must exist on the server before the edit, because the server refuses an unknown
    // one.
    serveur.ajouterCategorie(u"b1"_s, {.id = u"c1"_s, .nom = u"Riz"_s});
    await(crud().updateProduit(m));
    const QJsonObject corps = dernierCorps(u"PATCH"_s, u"/produits/p1"_s);
    // An edit does not carry the stock, so saving a form cannot overwrite a quantity that sales
    // have changed in the meantime.
    EXPECT_FALSE(corps.contains(u"stock_actuel"));
    EXPECT_EQ(corps.value(u"code_barre").toString(), u"613"_s);
    EXPECT_EQ(corps.value(u"prix_revendeur").toDouble(-1), 0.0);
    EXPECT_EQ(corps.value(u"stock_alerte").toInt(-1), 2);
    const auto p = ligne(u"p1"_s);
    EXPECT_EQ(p->nom, u"Riz parfumé"_s);
    EXPECT_EQ(p->codeBarre, u"613"_s);
    EXPECT_EQ(p->prixGrossiste, 900.0);
    EXPECT_EQ(p->prixRevendeur, std::nullopt);
    EXPECT_EQ(p->categorieId, u"c1"_s);
    EXPECT_EQ(p->stockActuel, 5);
    EXPECT_EQ(p->modeleId, u"m1"_s);
    EXPECT_EQ(p->variante, u"S"_s);
    EXPECT_TRUE(p->synced);
}

TEST_F(ProduitsCrudTest, AProductWithoutALocalRowIsStillEditedOnTheServer)
{
    // Seeded on the server alone. With no local price to compare against, the purchase price is
    // sent, and the edit does not create a local row.
    serveur.ajouterProduit(u"b1"_s, {.id = u"p9"_s, .nom = u"Ancien"_s, .stockActuel = 4, .stockAlerte = 1});
    auto m = modification(u"p9"_s);
    m.nom = u"Nouveau"_s;
    m.prixAchatMoyen = 100.0;
    await(crud().updateProduit(m));
    EXPECT_EQ(serveur.produit(u"p9"_s)->nom, u"Nouveau"_s);
    EXPECT_TRUE(dernierCorps(u"PATCH"_s, u"/produits/p9"_s).contains(u"prix_achat_moyen"));
    EXPECT_FALSE(ligne(u"p9"_s));
}

TEST_F(ProduitsCrudTest, AConversionPushesFirstThenStoresTheServersStockAndTheCostPerUnit)
{
    produitCommun(u"p1"_s, 10, 5000);
    // Another product's movement: what the push sends first.
    produitCommun(u"p2"_s, 10);
    auto mouvement = Local::LocalMouvementsStockCompanion::insert(u"mvt-2"_s, u"b1"_s, u"p2"_s, u"ENTREE"_s, 1,
                                                                 u"Arrivage"_s, u"Awa"_s);
    await(db()->appliquerMouvementStock(mouvement, u"p2"_s, 1));
    // p1 has no unit yet, so naming one with a factor of 12 converts it: 10 in stock become 120,
    // an alert level of 2 becomes 24, and a cost of 5000 becomes 5000 / 12, stored as 416.67.
    auto m = modification(u"p1"_s);
    m.unite = u"bouteille"_s;
    m.facteurConversion = 12;
    m.emballages = QList<ConditionnementModel>{{.nom = u"Casier"_s, .facteur = 12, .prixVente = 11000}};
    await(crud().updateProduit(m));
    const QJsonObject corps = dernierCorps(u"PATCH"_s, u"/produits/p1"_s);
    EXPECT_EQ(corps.value(u"facteur_conversion").toInt(), 12);
    EXPECT_FALSE(corps.contains(u"prix_achat_moyen"));
    EXPECT_EQ(serveur.mouvements().size(), 1);
    QStringList ordre;
    for (const auto &r : serveur.requetes())
        ordre.append(r.method + u' ' + r.path);
    // `indexOf` gives -1 when the push is missing, which would also be less than the position of
    // the edit; the next check rules that case out.
    EXPECT_LT(ordre.indexOf(u"POST /api/v1/sync/push"_s), ordre.indexOf(u"PATCH /api/v1/produits/p1"_s));
    EXPECT_GE(ordre.indexOf(u"POST /api/v1/sync/push"_s), 0);
    const auto p = ligne(u"p1"_s);
    EXPECT_EQ(p->stockActuel, 120);
    EXPECT_EQ(p->stockAlerte, 24);
    EXPECT_DOUBLE_EQ(p->prixAchatMoyen, 416.67);
    EXPECT_EQ(p->unite, u"bouteille"_s);
    const auto casiers = niveaux(u"p1"_s);
    ASSERT_EQ(casiers.size(), 1u);
    EXPECT_EQ(casiers[0].facteur, 12);
    EXPECT_FALSE(casiers[0].id.isEmpty());
}

TEST_F(ProduitsCrudTest, AConversionWaitsForTheProductsStockChangesToBeSent)
{
    produitCommun(u"p1"_s, 10, 5000);
    // A movement the push cannot send: the server does not answer.
    for (int rang = 1; rang <= 3; ++rang)
        serveur.programmer(u"POST"_s, u"/sync/push"_s, Panne::refus(503), rang);
    auto mouvement = Local::LocalMouvementsStockCompanion::insert(u"mvt-1"_s, u"b1"_s, u"p1"_s, u"ENTREE"_s, 2,
                                                                 u"Arrivage"_s, u"Awa"_s);
    // The local stock is now 12 while the server still counts 10. Converting at this point would
    // multiply a quantity that lacks the 2 units still waiting.
    await(db()->appliquerMouvementStock(mouvement, u"p1"_s, 2));
    auto m = modification(u"p1"_s);
    m.unite = u"bouteille"_s;
    m.facteurConversion = 12;
    try {
        await(crud().updateProduit(m));
        ADD_FAILURE() << "no conflict";
    } catch (const Core::ConflictException &e) {
        EXPECT_EQ(e.message(), u"Une vente ou une entrée de ce produit n’est pas encore envoyée. Connectez-vous à internet, "
                               "attendez l’envoi, puis réessayez."_s);
    }
    EXPECT_TRUE(serveur.requetes(u"PATCH"_s, u"/produits/p1"_s).isEmpty());
    // The refused conversion leaves the waiting movement counted: 12, neither 10 nor 144.
    EXPECT_EQ(ligne(u"p1"_s)->stockActuel, 12);
    EXPECT_EQ(ligne(u"p1"_s)->unite, std::nullopt);
}

TEST_F(ProduitsCrudTest, AFactorOfOneOrAProductWithAUnitIsNoConversion)
{
    produitCommun(u"p1"_s, 10, 5000);
    produitCommun(u"p2"_s, 10, 5000, u"pièce"_s);
    // p1 has no unit but a factor of 1; p2 has a factor of 12 but already a unit. Neither is a
    // conversion, so no factor is sent, no push comes first, and stock and cost stay as they were.
    for (const auto &[id, facteur] : {std::pair(u"p1"_s, 1), std::pair(u"p2"_s, 12)}) {
        SCOPED_TRACE(id.toStdString());
        const qsizetype pushes = serveur.requetes(u"POST"_s, u"/sync/push"_s).size();
        auto m = modification(id);
        m.unite = u"bouteille"_s;
        m.facteurConversion = facteur;
        await(crud().updateProduit(m));
        EXPECT_FALSE(dernierCorps(u"PATCH"_s, u"/produits/"_s + id).contains(u"facteur_conversion"));
        EXPECT_EQ(serveur.requetes(u"POST"_s, u"/sync/push"_s).size(), pushes);
        EXPECT_EQ(ligne(id)->stockActuel, 10);
        EXPECT_DOUBLE_EQ(ligne(id)->prixAchatMoyen, 5000.0);
    }
}

TEST_F(ProduitsCrudTest, SwitchingSerialTrackingOnCountsTheAvailableUnits)
{
    // Turning serial tracking on replaces the stock of 7 by the number of units marked DISPONIBLE.
    // One sold unit is always added: p1 has two available and one sold, giving 2; p2 has just the
    // sold one, giving 0.
    for (const auto &[id, disponibles] : {std::pair(u"p1"_s, 2), std::pair(u"p2"_s, 0)}) {
        SCOPED_TRACE(id.toStdString());
        produitCommun(id, 7);
        for (int i = 0; i < disponibles + 1; ++i) {
            // The product id is part of both the unit's identifier and its serial number, which
            // keeps them distinct between the two products of the same shop.
            auto unite = Local::LocalProduitUnitesCompanion::insert(id + QString::number(i), u"b1"_s, id,
                                                                     u"3567%1"_s.arg(i) + id);
            unite.statut = i < disponibles ? u"DISPONIBLE"_s : u"VENDU"_s;
            await(db()->upsertUnite(unite));
        }
        auto m = modification(id);
        m.gereParSerie = true;
        await(crud().updateProduit(m));
        EXPECT_EQ(ligne(id)->stockActuel, disponibles);
        EXPECT_TRUE(ligne(id)->gereParSerie);
    }
}

TEST_F(ProduitsCrudTest, AnEmptyPackagingListRemovesTheLevelsAndNoListKeepsThem)
{
    produitCommun(u"p1"_s, 10, 0, u"pièce"_s);
    auto c = Local::LocalConditionnementsCompanion::insert(u"c1"_s, u"b1"_s, u"p1"_s, u"Paquet"_s, 10);
    c.prixVente = 900.0;
    await(db()->remplacerConditionnements(u"p1"_s, {c}));
    // The packaging list is optional, and unset differs from empty: unset leaves the key out and
    // keeps the levels, while the empty list assigned further down removes them.
    auto m = modification(u"p1"_s);
    m.unite = u"pièce"_s;
    await(crud().updateProduit(m));
    EXPECT_EQ(niveaux(u"p1"_s).size(), 1u);
    EXPECT_FALSE(dernierCorps(u"PATCH"_s, u"/produits/p1"_s).contains(u"conditionnements"));
    m.emballages = QList<ConditionnementModel>();
    await(crud().updateProduit(m));
    EXPECT_TRUE(niveaux(u"p1"_s).empty());
}

TEST_F(ProduitsCrudTest, AFailedEditLeavesTheLocalCopy)
{
    produitCommun(u"p1"_s, 10, 300);
    // The refusal is programmed at HTTP level for the first PATCH. A 409 reaches the caller as a
    // conflict, and the new name must not have been written locally beforehand.
    serveur.http().failRequest(u"PATCH"_s, ContractServer::api(u"/produits/p1"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Ce code-barres est déjà utilisé."}}));
    auto m = modification(u"p1"_s);
    m.nom = u"Autre"_s;
    EXPECT_THROW(await(crud().updateProduit(m)), Core::ConflictException);
    EXPECT_EQ(ligne(u"p1"_s)->nom, u"p1"_s);
}

// The server refuses an edit as it refuses a creation: a barcode another product or one of its
// packagings carries, a category the shop lacks; the product keeps its copy on both sides.
TEST_F(ProduitsCrudTest, AnEditMeetsTheServersRefusalOfATakenBarcodeOrAnUnknownCategory)
{
    produitCommun(u"p1"_s, 10);
    serveur.ajouterCategorie(u"b1"_s, {.id = u"cat1"_s, .nom = u"Boissons"_s});
    // p2 is seeded on the server and not on the device, so it is the server that has to notice the
    // taken barcodes, including the one carried by the carton.
    serveur.ajouterProduit(u"b1"_s, {.id = u"p2"_s, .nom = u"Savon"_s, .prixVenteSuggere = 500, .codeBarre = u"6001"_s,
                                     .conditionnements = {{.id = u"c1"_s, .nom = u"Carton"_s, .facteur = 12,
                                                           .prixVente = 5500, .codeBarre = u"6002"_s}}});
    struct Cas {
        const char *nom;
        std::optional<QString> codeBarre;
        std::optional<QString> categorie;
        QString message;
    };
    const std::vector<Cas> cas{
        {"another product's barcode", u"6001"_s, {}, u"Ce code-barres est déjà utilisé par « Savon »."_s},
        {"another product's carton", u"6002"_s, {}, u"Ce code-barres est déjà utilisé par « Savon »."_s},
        {"an unknown category", {}, u"cat-x"_s, u"Catégorie inconnue : cat-x"_s},
    };
    for (const Cas &c : cas) {
        auto m = modification(u"p1"_s);
        // The name changes along with the refused field, so the checks after the attempt show that
        // the edit is dropped as a whole.
        m.nom = u"Autre"_s;
        m.codeBarre = c.codeBarre;
        m.categorieId = c.categorie;
        try {
            await(crud().updateProduit(m));
            ADD_FAILURE() << c.nom << ": taken";
        } catch (const Core::AppException &e) {
            EXPECT_EQ(e.message(), c.message) << c.nom;
        }
        EXPECT_EQ(serveur.produit(u"p1"_s)->nom, u"p1"_s) << c.nom;
        EXPECT_EQ(ligne(u"p1"_s)->nom, u"p1"_s) << c.nom;
    }
    // An accepted edit gives p1 a barcode, then a second edit sends the same barcode again with
    // another name: a product does not conflict with itself.
    auto m = modification(u"p1"_s);
    m.codeBarre = u"6003"_s;
    m.categorieId = u"cat1"_s;
    await(crud().updateProduit(m));
    EXPECT_EQ(serveur.produit(u"p1"_s)->codeBarre, u"6003"_s);
    EXPECT_EQ(ligne(u"p1"_s)->categorieId, u"cat1"_s);
    m.nom = u"Riz"_s;
    await(crud().updateProduit(m));
    EXPECT_EQ(ligne(u"p1"_s)->nom, u"Riz"_s) << "its own barcode is no conflict";
}

// --- Deletion -----------------------------------------------------------------------------------

TEST_F(ProduitsCrudTest, ADeletionTheServerTookRemovesTheRowItsLevelsAndItsUnits)
{
    produitCommun(u"p1"_s, 1, 0, std::nullopt, true);
    produitCommun(u"p2"_s, 1, 0, std::nullopt, true);
    auto c = Local::LocalConditionnementsCompanion::insert(u"c1"_s, u"b1"_s, u"p1"_s, u"Carton"_s, 10);
    await(db()->remplacerConditionnements(u"p1"_s, {c}));
    auto unite = Local::LocalProduitUnitesCompanion::insert(u"u1"_s, u"b1"_s, u"p1"_s, u"356700"_s);
    unite.synced = true;
    await(db()->upsertUnite(unite));
    // This unit is removed from the device first, which leaves a removal request waiting for the
    // server. The request is built from the stored row, so it has to come before `deleteUnite`.
    // Deleting the product must clear that request as well.
    auto retiree = Local::LocalProduitUnitesCompanion::insert(u"u2"_s, u"b1"_s, u"p1"_s, u"356701"_s);
    await(db()->upsertUnite(retiree));
    await(db()->demanderSuppressionUnite(*await(db()->getUniteBySerie(u"b1"_s, u"356701"_s))));
    await(db()->deleteUnite(u"u2"_s));

    await(crud().deleteProduit(u"p1"_s));
    EXPECT_EQ(serveur.requetes(u"DELETE"_s, u"/produits/p1"_s).size(), 1);
    EXPECT_FALSE(serveur.produit(u"p1"_s));
    EXPECT_FALSE(ligne(u"p1"_s));
    EXPECT_TRUE(niveaux(u"p1"_s).empty());
    EXPECT_TRUE(await(db()->getUnitesByBoutique(u"b1"_s)).empty());
    EXPECT_TRUE(await(db()->getUnitesASupprimer(u"b1"_s)).empty());
    // The serial number is free again for another product.
    EXPECT_FALSE(await(db()->getUniteBySerie(u"b1"_s, u"356700"_s)));
    // The other product is untouched.
    EXPECT_TRUE(ligne(u"p2"_s));
}

TEST_F(ProduitsCrudTest, ADeletionTakesTheProductsWaitingMovementsAndTheirIncidentsAway)
{
    produitCommun(u"p1"_s, 10);
    produitCommun(u"p2"_s, 10);
    // Records an entry of 2 for a product, already sent or still waiting according to `envoye`.
    const auto mouvement = [&](const char *id, const char *produit, bool envoye) {
        auto m = Local::LocalMouvementsStockCompanion::insert(QString::fromLatin1(id), u"b1"_s, QString::fromLatin1(produit),
                                                              u"ENTREE"_s, 2, u"Réception"_s, u"Awa"_s);
        m.synced = envoye;
        await(db()->appliquerMouvementStock(m, QString::fromLatin1(produit), 2));
    };
    // m1 is p1's waiting movement and must disappear with its incident. m2 is p1's sent one and
    // must stay. m3 belongs to p2 and keeps both its place in the queue and its incident.
    mouvement("m1", "p1", false);
    mouvement("m2", "p1", true);
    mouvement("m3", "p2", false);
    await(db()->signalerIncident(u"b1"_s, u"m1"_s, u"Le mouvement de stock « p1 »"_s, u"Refusé"_s, u"mouvement"_s));
    await(db()->signalerIncident(u"b1"_s, u"m3"_s, u"Le mouvement de stock « p2 »"_s, u"Refusé"_s, u"mouvement"_s));

    await(crud().deleteProduit(u"p1"_s));
    const auto enAttente = await(db()->getMouvementsNonSync(u"b1"_s));
    ASSERT_EQ(enAttente.size(), 1u);
    EXPECT_EQ(enAttente[0].id, u"m3"_s) << "another product's movement still waits";
    const auto incidents = await(db()->getIncidents());
    ASSERT_EQ(incidents.size(), 1u);
    EXPECT_EQ(incidents[0].elementId, u"m3"_s);
    // Counted with a direct query, because the list read above holds unsent movements and m2 is a
    // sent one.
    const qint64 envoyes = await(db()->executer([](Local::Requetes &r) {
        qint64 n = 0;
        r.connexion().forEach(u"SELECT COUNT(*) AS n FROM local_mouvements_stock WHERE id = 'm2'"_s, {},
                              [&](const Sql::Row &ligne) { n = ligne.integer("n"); });
        return n;
    }));
    EXPECT_EQ(envoyes, 1) << "a sent movement stays in the history";
}

TEST_F(ProduitsCrudTest, ADeletionWaitsForTheProductsUnsentSalesAndFollowsTheServersRefusal)
{
    produitCommun(u"p1"_s, 5);
    auto vente = Local::LocalVentesCompanion::insert(u"v1"_s, u"b1"_s, u"ESPECES"_s);
    vente.montantTotal = 1000.0;
    auto ligneVente = Local::LocalLignesVenteCompanion::insert(QString(), 1000);
    // This link to the product is what makes the unsent sale block the deletion.
    ligneVente.produitId = std::optional(u"p1"_s);
    ligneVente.quantite = 1;
    await(db()->enregistrerVente(vente, {ligneVente}));
    try {
        await(crud().deleteProduit(u"p1"_s));
        ADD_FAILURE() << "no conflict";
    } catch (const Core::ConflictException &e) {
        EXPECT_EQ(e.message(), u"Ce produit a une vente pas encore envoyée. Envoyez vos ventes (Réglages) puis réessayez."_s);
    }
    // The check is made on the device, before any request leaves.
    EXPECT_TRUE(serveur.requetes(u"DELETE"_s, u"/produits/p1"_s).isEmpty());
    EXPECT_TRUE(ligne(u"p1"_s));
    // Once the sale is sent, the deletion goes through.
    await(db()->marquerVenteSync(u"v1"_s, u"srv-v1"_s, 1));
    await(crud().deleteProduit(u"p1"_s));
    EXPECT_FALSE(ligne(u"p1"_s));

    produitCommun(u"p2"_s, 5);
    serveur.http().failRequest(u"DELETE"_s, ContractServer::api(u"/produits/p2"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Produit déjà vendu."}}));
    // Here it is the server that refuses: its 409 reaches the caller as an HTTP error, and the row
    // stays because it is removed after the server's agreement.
    try {
        await(crud().deleteProduit(u"p2"_s));
        ADD_FAILURE() << "no failure";
    } catch (const Http::Error &e) {
        EXPECT_EQ(e.status(), 409);
    }
    EXPECT_TRUE(ligne(u"p2"_s));
}

// --- The providers follow -----------------------------------------------------------------------

TEST_F(ProduitsCrudTest, TheCatalogueProvidersFollowEveryWrite)
{
    // Both providers are listened before the first write, so the checks below show them following
    // changes and not merely loading a final state.
    auto produits = container->listen(Catalogue::stockProvider, [](const auto &) {});
    auto emballages = container->listen(Catalogue::conditionnementsProvider, [](const auto &) {});
    Catalogue::OptionsProduit options;
    options.unite = u"pièce"_s;
    options.emballages = {ConditionnementModel{.nom = u"Carton"_s, .facteur = 100, .prixVente = 8000},
                          ConditionnementModel{.nom = u"Paquet"_s, .facteur = 10, .prixVente = 900}};
    const QString id = await(crud().createProduit(u"Bonbons"_s, 235, 20, 50, 100, options));
    // Builds the stock text from the two providers, as a screen combining them would. It is empty
    // while the product is not listed, which makes the wait go on.
    const auto lisible = [&] {
        const auto liste = valeur(Catalogue::stockProvider);
        const auto trouve = std::find_if(liste.begin(), liste.end(), [&](const auto &p) { return p.id == id; });
        if (trouve == liste.end())
            return QString();
        const auto niveauxDuProduit = Catalogue::niveauxDeVente(*trouve, valeur(Catalogue::conditionnementsProvider).value(id));
        return Catalogue::stockLisible(trouve->stockActuel, niveauxDuProduit, trouve->unite);
    };
    // 235 is 2 × 100 + 3 × 10 + 5. The list and the packagings may be refreshed at different
    // moments, so the text is polled until both are in.
    EXPECT_TRUE(waitUntil([&] { return lisible() == u"2 cartons + 3 paquets + 5 pièces"_s; }, 5s)) << lisible().toStdString();

    auto m = modification(id);
    m.nom = u"Bonbons"_s;
    m.unite = u"pièce"_s;
    // The new list replaces both earlier levels. The stock stays 235, now read as 19 × 12 + 7.
    m.emballages = QList<ConditionnementModel>{{.nom = u"Sachet"_s, .facteur = 12, .prixVente = 1100}};
    await(crud().updateProduit(m));
    EXPECT_TRUE(waitUntil([&] { return lisible() == u"19 sachets + 7 pièces"_s; }, 5s)) << lisible().toStdString();

    await(crud().modifierPlusieurs(std::nullopt, false, {id}, std::nullopt, 125.0, std::nullopt));
    EXPECT_TRUE(attendre(Catalogue::stockProvider, [&](const auto &liste) {
        return liste.size() == 1 && liste[0].prixVenteSuggere == 125.0;
    }));

    // The deletion has to empty both providers: the product leaves the list and its levels leave
    // the map.
    await(crud().deleteProduit(id));
    EXPECT_TRUE(attendre(Catalogue::stockProvider, [](const auto &liste) { return liste.empty(); }));
    EXPECT_TRUE(attendre(Catalogue::conditionnementsProvider, [](const auto &carte) { return carte.isEmpty(); }));
}

} // namespace
} // namespace Kovalu::Testing
