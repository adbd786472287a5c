// The catalogue providers over a real database, the contract server for the synchronisation and
// a scripted server for the categories.
#include "support/caisse_base_fixture.h"
#include "features/catalogue/catalogue.h"
#include "data/remote/categories_api.h"
#include "shared/theme/couleurs_rayons.h"
#include "support/fake_server.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Platform::TypeConnexion;

// Runs the providers against two servers: the base's receives the synchronisation, and this
// class's own receives the category requests, so each kind of traffic is counted apart. Tests
// write rows into the local database, listen to a provider, then compare what it shows with what
// the servers were asked.
class CatalogueProvidersTest : public CaisseBaseFixture {
protected:
    // The base built its container before this class's overrides existed. The background passes
    // start at once, as in the application, unless a test holds them.
    CatalogueProvidersTest()
    {
        passes->liberer();
        recommencer();
    }

    std::vector<State::Override> overrides() override
    {
        // A test's own overrides come first, so that they win over the base's.
        auto liste = _ajouts;
        for (auto &o : CaisseBaseFixture::overrides())
            liste.push_back(o);
        const QString adresse = rayonsServeur.baseUrl().toString();
        // Sends the category client to its own server. Its two-second limits are shorter than the
        // five seconds that valeur() waits, so a silent server ends the request before the test
        // gives up.
        liste.push_back(Remote::categoriesApiProvider.overrideWith([adresse](State::Ref &ref) {
            auto http = Core::ApiClient::create(
                ref.watch(Core::secureStorageProvider), [] { return false; }, []() -> QCoro::Task<void> { co_return; },
                adresse, Core::ApiTimeouts{.connect = 2'000ms, .receive = 2'000ms});
            return std::make_shared<Remote::CategoriesApi>(http);
        }));
        return liste;
    }

    // Starts again with these overrides on top (the database file stays).
    void recommencer(std::vector<State::Override> ajouts = {})
    {
        // The old container goes before the new one is built, so two never work on the database
        // together. The additions must be stored before overrides() is called, since it reads them
        // from the member.
        container.reset();
        _ajouts = std::move(ajouts);
        container = std::make_unique<State::ProviderContainer>(overrides());
        // The session is read asynchronously; going on earlier would let providers compute before
        // the user is known.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }

    // Listens while it waits, so that the provider stays in use until it has settled, and returns
    // a copy that outlives that subscription. requireValue() needs a value, so this suits
    // providers expected to succeed.
    template <typename P>
    auto valeur(const P &provider)
    {
        auto sub = container->listen(provider, [](const auto &) {});
        waitUntil([&] { return !container->read(provider).isLoading(); }, 5s);
        return container->read(provider).requireValue();
    }

    void servirRayons(QJsonArray rayons)
    {
        rayonsServeur.on(u"GET"_s, u"/api/v1/categories/"_s,
                         [rayons](const FakeServer::Request &) { return FakeServer::json(200, rayons); });
    }
    // Goes through an upsert, so a second call with the same id rewrites the row; the renaming
    // test relies on this.
    void rayonLocal(const QString &id, const QString &nom, std::optional<QString> parent = {},
                    std::optional<QString> couleur = {}, const QString &boutique = u"b1"_s)
    {
        auto c = Local::LocalCategoriesCompanion::insert(id, boutique, nom);
        c.parentId = parent;
        c.couleur = couleur;
        await(db()->upsertAllCategories({c}));
    }
    // Counts the pulls that reached the server, including those whose answer is still held.
    qsizetype pulls() const { return serveur.requetes(u"GET"_s, u"/sync/pull"_s).size(); }

    FakeServer rayonsServeur;

private:
    // The additions of the current container, kept so that overrides() can put them ahead of the
    // base's.
    std::vector<State::Override> _ajouts;
};

TEST_F(CatalogueProvidersTest, SignedOutGivesAnEmptyListAndStartsNoSynchronisation)
{
    // The product stays in the table, so an empty list can only come from the missing session.
    // Clearing the storage takes effect with the restart, which reads the session again.
    produitLocal(u"p1"_s, 3);
    storage->values.clear();
    recommencer();
    EXPECT_TRUE(valeur(Catalogue::stockProvider).empty());
    // The wait comes before the count; otherwise a pass that starts late would go unnoticed.
    attendreLaSynchro();
    EXPECT_TRUE(serveur.requetes().isEmpty());
}

TEST_F(CatalogueProvidersTest, WithoutAShopEveryProviderIsEmptyAndNothingIsAsked)
{
    // Rows exist locally and the server is ready to answer, so the empty results below come from
    // the missing shop and not from missing data.
    produitLocal(u"p1"_s, 3);
    rayonLocal(u"c1"_s, u"Boissons"_s);
    servirRayons({});
    recommencer({Auth::currentBoutiqueIdProvider.overrideWithValue(std::nullopt)});
    EXPECT_TRUE(valeur(Catalogue::stockProvider).empty());
    EXPECT_TRUE(valeur(Catalogue::conditionnementsProvider).isEmpty());
    EXPECT_TRUE(valeur(Catalogue::categoriesProvider).empty());
    EXPECT_TRUE(container->read(Catalogue::couleursRayonsProvider).isEmpty());
    attendreLaSynchro();
    EXPECT_TRUE(serveur.requetes().isEmpty());
    EXPECT_TRUE(rayonsServeur.requests().isEmpty());
}

TEST_F(CatalogueProvidersTest, TheProductListFollowsTheTableAndStartsAFullSynchronisation)
{
    produitLocal(u"p2"_s, 3);
    auto sub = container->listen(Catalogue::stockProvider, [](const auto &) {});
    waitUntil([this] { return container->read(Catalogue::stockProvider).hasValue(); });
    ASSERT_EQ(container->read(Catalogue::stockProvider).requireValue().size(), 1u);
    // The full synchronisation pushes, then pulls the catalogue.
    waitUntil([this] { return pulls() >= 1; }, 5s);
    EXPECT_GE(serveur.requetes(u"POST"_s, u"/sync/push"_s).size() + pulls(), 1);
    // Written last but expected first: the list is emitted again when the table changes, and its
    // order does not follow insertion.
    produitLocal(u"p1"_s, 5);
    waitUntil([this] { return container->read(Catalogue::stockProvider).requireValue().size() == 2; });
    EXPECT_EQ(container->read(Catalogue::stockProvider).requireValue()[0].id, u"p1"_s);
}

TEST_F(CatalogueProvidersTest, TwoInvalidationsStartTwoFullSynchronisations)
{
    // Held, so that the first pass has ended, not only sent its pull, before the invalidations: one
    // asked for while a pass runs joins the one after it.
    passes->retenir();
    auto sub = container->listen(Catalogue::stockProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return passes->tenues() == 1; }));
    await(passes->laisserPasser());
    const qsizetype avant = pulls();
    ASSERT_GE(avant, 1);
    // Each invalidation is paired with a read, which computes the provider again and asks for its
    // own pass; hence the two held passes awaited below.
    container->invalidate(Catalogue::stockProvider);
    container->read(Catalogue::stockProvider);
    container->invalidate(Catalogue::stockProvider);
    container->read(Catalogue::stockProvider);
    ASSERT_TRUE(waitUntil([this] { return passes->tenues() == 2; }));
    // Started together, the pulls run one after the other, never together.
    await(passes->laisserPasser());
    EXPECT_EQ(pulls(), avant + 2);
}

// The engine's single runner: computations during a running pass ask for one pass after it, shared
// by all of them, and no pull leaves beside the one in flight.
TEST_F(CatalogueProvidersTest, ComputationsDuringARunningPassShareOneMorePassAfterIt)
{
    passes->retenir();
    // Two separate holds are at work: passes keeps a pass from starting, and the server keeps its
    // pull from being answered. Releasing only the first freezes the pass halfway, started but not
    // finished.
    serveur.programmer(u"GET"_s, u"/sync/pull"_s, ContractServer::Panne::reponseRetenue());
    auto sub = container->listen(Catalogue::stockProvider, [](const auto &) {});
    ASSERT_TRUE(waitUntil([this] { return passes->tenues() == 1; }));
    auto enCours = passes->laisserPasser();
    ASSERT_TRUE(waitUntil([this] { return serveur.retenues() == 1; })) << "the pass's pull is in flight";

    for (int i = 0; i < 2; ++i) {
        container->invalidate(Catalogue::stockProvider);
        container->read(Catalogue::stockProvider);
    }
    // Both new requests must have arrived before they are let go, or the count of pulls below
    // could be taken too early.
    ASSERT_TRUE(waitUntil([this] { return passes->tenues() == 2; }));
    auto suivantes = passes->laisserPasser();
    EXPECT_EQ(pulls(), 1) << "no second pull beside the one in flight";

    // The answer has to be freed before the waits: the first pass cannot end without it, and the
    // later ones run only after the first.
    serveur.liberer();
    await(std::move(enCours));
    await(std::move(suivantes));
    // One request for the first computation and two for the invalidations make three, but only two
    // pulls: the held one and the shared one.
    EXPECT_EQ(passes->demandes(), 3);
    EXPECT_EQ(pulls(), 2) << "the two computations share the one pass after the running one";
}

// A category renamed on this device while the server's list is on its way keeps its new name.
TEST_F(CatalogueProvidersTest, ACategoryWrittenWhileTheServersListTravelsKeepsItsName)
{
    rayonLocal(u"c1"_s, u"Boissons"_s);
    rayonsServeur.on(u"GET"_s, u"/api/v1/categories/"_s, [](const FakeServer::Request &) {
        return FakeServer::held(FakeServer::json(200, QJsonArray{QJsonObject{{"id", "c1"}, {"boutique_id", "b1"}, {"nom", "Sodas"}},
                                                                 QJsonObject{{"id", "c2"}, {"boutique_id", "b1"}, {"nom", "Savons"}}}));
    });
    auto sub = container->listen(Catalogue::categoriesProvider, [](const auto &) {});
    // Once the server holds the request, the rename surely falls between the question and its
    // answer, which is the case under test.
    ASSERT_TRUE(waitUntil([this] { return rayonsServeur.heldNow() == 1; }));
    rayonLocal(u"c1"_s, u"Jus"_s);
    rayonsServeur.releaseHeld();
    ASSERT_TRUE(waitUntil([this] { return container->read(Catalogue::categoriesProvider).hasValue(); }));
    const auto rayons = container->read(Catalogue::categoriesProvider).requireValue();
    ASSERT_EQ(rayons.size(), 2u);
    EXPECT_EQ(rayons[0].nom, u"Jus"_s);
    // The row written meanwhile keeps its local name instead of Sodas, but c2 from the same answer
    // is still taken: the protection works row by row and does not discard the whole answer.
    EXPECT_EQ(rayons[1].nom, u"Savons"_s);
}

// An upload that a slow network holds (the server answers once released) does not hold the
// shelves and their colours: the categories are refreshed beside the engine's passes.
TEST_F(CatalogueProvidersTest, TheShelvesComeWhileAnUploadIsHeld)
{
    // Held past the 2 s the base's client waits for an answer, as a slow network holds it.
    const QString adresse = serveur.baseUrl().toString();
    recommencer({Core::dioProvider.overrideWith([adresse](State::Ref &ref) {
        return Core::ApiClient::create(
            ref.watch(Core::secureStorageProvider), [] { return false; }, []() -> QCoro::Task<void> { co_return; }, adresse,
            Core::ApiTimeouts{.connect = 2'000ms, .receive = 60'000ms});
    })});
    // This client is the one item waiting to be sent, hence the count of 1 returned by the upload
    // at the end.
    clientLocal(u"t1"_s, u"Awa"_s, 0, 0, std::nullopt, false);
    serveur.programmer(u"POST"_s, u"/tiers/"_s, ContractServer::Panne::reponseRetenue());
    // Kept as a task and not awaited, so that the upload stays open while the shelves load.
    auto envoi = container->read(Sync::syncServiceProvider)->pushPending();
    ASSERT_TRUE(waitUntil([this] { return serveur.retenues() == 1; })) << "the upload is on its way";

    servirRayons({QJsonObject{{"id", "c1"}, {"boutique_id", "b1"}, {"nom", "Boissons"}, {"couleur", "#1f5fa8"}}});
    const auto rayons = valeur(Catalogue::categoriesProvider);
    ASSERT_EQ(rayons.size(), 1u);
    EXPECT_EQ(rayons[0].nom, u"Boissons"_s);
    EXPECT_EQ(container->read(Catalogue::couleursRayonsProvider).value(u"c1"_s), QColor(0x1f, 0x5f, 0xa8));
    // Checked after the shelves and colours were read, and before the release: this is what proves
    // they did not wait for the upload.
    EXPECT_EQ(serveur.retenues(), 1) << "the upload is still held";

    serveur.liberer();
    EXPECT_EQ(await(std::move(envoi)), 1);
}

TEST_F(CatalogueProvidersTest, PackagingsComeByProductInFactorOrder)
{
    produitLocal(u"p1"_s, 100);
    produitLocal(u"p2"_s, 100);
    auto niveau = [](const char *id, qint64 facteur) {
        auto c = Local::LocalConditionnementsCompanion::insert(QString::fromUtf8(id), u"b1"_s, u"p1"_s,
                                                               QString::fromUtf8(id), facteur);
        c.prixVente = 100.0 * facteur;
        return c;
    };
    // Stored with the larger factor first, so that the order 6 then 12 below comes from sorting
    // and not from insertion.
    await(db()->remplacerConditionnements(u"p1"_s, {niveau("carton", 12), niveau("paquet", 6)}));
    const auto carte = valeur(Catalogue::conditionnementsProvider);
    ASSERT_TRUE(carte.contains(u"p1"_s));
    // A product without packagings has no entry in the map, not an empty list.
    EXPECT_FALSE(carte.contains(u"p2"_s));
    const auto &niveaux = carte.value(u"p1"_s);
    ASSERT_EQ(niveaux.size(), 2u);
    EXPECT_EQ(niveaux[0].facteur, 6);
    EXPECT_EQ(niveaux[1].facteur, 12);
}

TEST_F(CatalogueProvidersTest, OnlineTheServerCategoriesAreStoredUnderTheCurrentShop)
{
    // The local row has an old name and a colour, to show that the server's version replaces both.
    // The server also names another shop, b9, in its rows.
    rayonLocal(u"c1"_s, u"Ancien nom"_s, std::nullopt, u"#112233"_s);
    servirRayons({QJsonObject{{u"id"_s, u"c1"_s}, {u"boutique_id"_s, u"b9"_s}, {u"nom"_s, u"Boissons"_s}},
                  QJsonObject{{u"id"_s, u"c2"_s}, {u"boutique_id"_s, u"b9"_s}, {u"nom"_s, u"Jus"_s},
                              {u"parent_id"_s, u"c1"_s}, {u"couleur"_s, u"#1f5fa8"_s}}});
    const auto rayons = valeur(Catalogue::categoriesProvider);
    ASSERT_EQ(rayons.size(), 2u);
    EXPECT_EQ(rayons[0].nom, u"Boissons"_s);
    EXPECT_EQ(rayons[0].couleur, std::nullopt); // absent from the answer: cleared
    // The row is filed under the shop that was asked for, b1, whatever the answer says; under b9
    // it would not show in this shop's list.
    EXPECT_EQ(rayons[1].boutiqueId, u"b1"_s);
    EXPECT_EQ(rayonsServeur.requests(u"GET"_s, u"/api/v1/categories/"_s).at(0).query.queryItemValue(u"boutique_id"_s), u"b1"_s);
}

TEST_F(CatalogueProvidersTest, OfflineOrFailingTheLocalCategoriesComeWithoutComplaint)
{
    rayonLocal(u"c1"_s, u"Boissons"_s);
    // The server would answer with c9, so finding only c1, with no request received, shows that it
    // was not called.
    servirRayons({QJsonObject{{u"id"_s, u"c9"_s}, {u"boutique_id"_s, u"b1"_s}, {u"nom"_s, u"Serveur"_s}}});
    // The no-connection kind among others counts as offline.
    reseau->emettre({TypeConnexion::wifi, TypeConnexion::aucune});
    auto rayons = valeur(Catalogue::categoriesProvider);
    ASSERT_EQ(rayons.size(), 1u);
    EXPECT_EQ(rayons[0].id, u"c1"_s);
    EXPECT_TRUE(rayonsServeur.requests().isEmpty());

    // Back online with a failing server, the request does leave, but its error must not reach the
    // provider: the stored list comes as a plain value.
    reseau->emettre({TypeConnexion::wifi});
    rayonsServeur.on(u"GET"_s, u"/api/v1/categories/"_s,
                     [](const FakeServer::Request &) { return FakeServer::json(500, QJsonObject{{u"detail"_s, u"panne"_s}}); });
    container->invalidate(Catalogue::categoriesProvider);
    rayons = valeur(Catalogue::categoriesProvider);
    ASSERT_EQ(rayons.size(), 1u);
    EXPECT_EQ(rayons[0].nom, u"Boissons"_s);
}

TEST_F(CatalogueProvidersTest, CategoriesComeInTreeOrderWithOrphansAmongTheRoots)
{
    reseau->emettre({TypeConnexion::aucune});
    rayonLocal(u"c1"_s, u"Épicerie"_s);
    rayonLocal(u"c2"_s, u"Boissons"_s);
    rayonLocal(u"c3"_s, u"Jus"_s, u"c2"_s);
    // Its parent is not in the table. It must still appear, sorted by name among the roots, or its
    // products would have no visible shelf.
    rayonLocal(u"c4"_s, u"Conserves"_s, u"supprimé"_s);
    // Belongs to another shop and must be left out; by name it would have come first.
    rayonLocal(u"c5"_s, u"Ailleurs"_s, std::nullopt, std::nullopt, u"b2"_s);
    QStringList noms;
    for (const auto &c : valeur(Catalogue::categoriesProvider))
        noms << c.nom;
    // Roots go by name, each followed at once by its children: Jus comes right after its parent
    // Boissons, ahead of Conserves.
    EXPECT_EQ(noms, (QStringList{u"Boissons"_s, u"Jus"_s, u"Conserves"_s, u"Épicerie"_s}));
}

TEST_F(CatalogueProvidersTest, ColoursReadTheStoredTextElseTheSameFallbackEverywhere)
{
    reseau->emettre({TypeConnexion::aucune});
    // Only a hash and six digits count as a colour, once outer spaces are trimmed. A missing hash,
    // the three-digit form and no text at all each lead to the fallback.
    const struct {
        const char *id;
        std::optional<QString> couleur;
        std::optional<QColor> attendue; // none: the fallback of the id
    } cas[] = {
        {"a", u"#1f5fa8 "_s, QColor(0x1F, 0x5F, 0xA8)},
        {"b", u"1F5FA8"_s, std::nullopt},
        {"c", u"#abc"_s, std::nullopt},
        {"d", std::nullopt, std::nullopt},
    };
    for (const auto &c : cas)
        rayonLocal(QString::fromUtf8(c.id), QString::fromUtf8(c.id), std::nullopt, c.couleur);
    // Called for its effect: the colours are then taken by a plain read that does not wait, so the
    // categories must be loaded first.
    valeur(Catalogue::categoriesProvider);
    const auto couleurs = container->read(Catalogue::couleursRayonsProvider);
    ASSERT_EQ(couleurs.size(), 4);
    for (const auto &c : cas) {
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(couleurs.value(id), c.attendue.value_or(Theme::couleurDeSecours(id))) << c.id;
    }
    // The fallback is a pure function of the identifier: every device draws the same colour.
    EXPECT_EQ(Theme::couleurDeSecours(u"d"_s), Theme::paletteRayons()[(u'd') % 12].couleur);
}

// Each list is indexed after the one before it, as the emissions of a pull come: an index built
// on an earlier list with the same ids must still find the records of its own list.
TEST(IndexProduits, ChaqueListeTrouveSesPropresProduits)
{
    const auto liste = [](std::vector<std::pair<const char *, qint64>> produits) {
        std::vector<Local::LocalProduit> l;
        for (const auto &[id, stock] : produits) {
            Local::LocalProduit p;
            p.id = QString::fromUtf8(id);
            p.stockActuel = stock;
            l.push_back(std::move(p));
        }
        return std::make_shared<const Local::ListeProduits>(std::move(l));
    };
    struct Cas {
        const char *nom;
        std::shared_ptr<const Local::ListeProduits> produits;
        // An empty stock means that the id must not be found in that list.
        std::vector<std::pair<const char *, std::optional<qint64>>> attendus; // id, stock found
    };
    // The order of the cases matters, as each differs from the one before in a single way. In the
    // swapped list the size and ids are unchanged but the positions are not, so positions kept
    // from the earlier list would give savon for riz.
    const std::vector<Cas> cas{
        {"first list", liste({{"riz", 5}, {"savon", 3}}), {{"riz", 5}, {"savon", 3}, {"sucre", {}}}},
        {"same ids, new stocks", liste({{"riz", 4}, {"savon", 0}}), {{"riz", 4}, {"savon", 0}}},
        {"swapped", liste({{"savon", 1}, {"riz", 2}}), {{"riz", 2}, {"savon", 1}}},
        {"one replaced", liste({{"savon", 1}, {"sucre", 7}}), {{"riz", {}}, {"sucre", 7}, {"savon", 1}}},
        {"one more", liste({{"savon", 1}, {"sucre", 7}, {"the", 9}}), {{"the", 9}, {"sucre", 7}}},
        {"empty", liste({}), {{"savon", {}}}},
        {"again", liste({{"riz", 8}}), {{"riz", 8}, {"savon", {}}}},
    };
    for (const Cas &c : cas) {
        const Catalogue::IndexProduits index(c.produits);
        for (const auto &[id, stock] : c.attendus) {
            const Local::LocalProduit *p = index.trouver(QString::fromUtf8(id));
            EXPECT_EQ(p ? std::optional(p->stockActuel) : std::nullopt, stock) << c.nom << " " << id;
            // Comparing stocks is not enough: savon has 1 in three lists in a row, so a record
            // from an earlier list would pass. The address shows that the record belongs to this
            // list.
            if (p)
                EXPECT_TRUE(std::any_of(c.produits->begin(), c.produits->end(), [p](const auto &r) { return &r == p; }))
                    << c.nom << " " << id;
        }
    }
}

} // namespace
} // namespace Kovalu::Testing
