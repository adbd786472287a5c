// The import writer over a real database and the contract server: shelves created one path at a
// time, never twice after a lost answer (and not when offline or after a network failure), products and contacts written in
// batches of 400 with their progress, model identifiers new for each import, and what the shop
// already has, read after a refresh that waits at most 10 s.
#include "features/importation/service_import.h"

#include "support/caisse_base_fixture.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Importation::BilanImport;
using Importation::ProduitImporte;
using Importation::TierImporte;

// Access to the import service and to what it leaves behind: the rows in the local database and
// the requests that reached the server. The tests compare both, since a shelf can exist on one
// side and be missing from the other.
class ServiceImportTest : public CaisseBaseFixture {
protected:
    Importation::ImportService &service() { return *container->read(Importation::importServiceProvider); }

    // The shelf name is the last step of the path, or nullopt when the path is empty, so
    // {Boissons, Sodas} gives rayon Sodas. The price is fixed at 500, which the batch test expects
    // to find again in prixVenteSuggere.
    static ProduitImporte produit(const QString &nom, QStringList chemin = {})
    {
        return ProduitImporte{.nom = nom, .prixVente = 500, .rayon = chemin.isEmpty() ? std::nullopt : std::optional(chemin.last()), .chemin = chemin};
    }
    std::vector<Local::LocalProduit> produitsLocaux()
    {
        // Sorted by name because the tests address rows by index. Names must therefore sort as
        // text in the order the products were built.
        auto liste = await(db()->getProduitsByBoutique(u"b1"_s));
        std::sort(liste.begin(), liste.end(), [](const auto &a, const auto &b) { return a.nom < b.nom; });
        return liste;
    }
    // Shelf names in the order they were posted. A refused, dropped or unanswered POST is listed
    // too, which is how a second sending of the same shelf shows up.
    QStringList rayonsEnvoyes()
    {
        QStringList noms;
        for (const auto &r : serveur.requetes(u"POST"_s, u"/categories/"_s))
            noms << QJsonDocument::fromJson(r.body).object().value(u"nom"_s).toString();
        return noms;
    }
};

TEST_F(ServiceImportTest, ProductsAreWrittenInBatchesOfFourHundredWithTheirProgress)
{
    std::vector<ProduitImporte> produits;
    // The number is padded to four digits so that text order equals numeric order: without it,
    // Produit 10 would come before Produit 2 and the index checks below would hit other rows.
    for (int i = 0; i < 1000; ++i)
        produits.push_back(produit(u"Produit %1"_s.arg(i, 4, 10, QChar(u'0'))));
    // Only the first product carries the optional values. The second is left without them, so that
    // its row shows what the table fills in by itself.
    produits[0].codeBarre = u"0012"_s;
    produits[0].stockAlerte = 3;
    produits[0].stock = 7;
    produits[0].prixAchat = 300;
    QList<std::pair<int, int>> progres;
    const BilanImport bilan = await(service().importerProduits(produits, [&](int fait, int total) { progres.push_back({fait, total}); }));
    EXPECT_EQ(bilan, (BilanImport{.importes = 1000, .rayonsCrees = 0, .rayonsNonCrees = 0}));
    // One call after each batch, with the running total and not the batch size: 1000 products make
    // batches of 400, 400 and 200, hence 400, 800 and 1000.
    EXPECT_EQ(progres, (QList<std::pair<int, int>>{{400, 1000}, {800, 1000}, {1000, 1000}}));
    const auto locaux = produitsLocaux();
    ASSERT_EQ(locaux.size(), 1000u);
    EXPECT_EQ(locaux[0].nom, u"Produit 0000"_s);
    EXPECT_EQ(locaux[0].codeBarre, u"0012"_s);
    EXPECT_EQ(locaux[0].stockAlerte, 3);
    EXPECT_EQ(locaux[0].stockActuel, 7);
    EXPECT_EQ(locaux[0].prixAchatMoyen, 300);
    EXPECT_EQ(locaux[0].prixVenteSuggere, 500);
    EXPECT_FALSE(locaux[0].synced);
    EXPECT_EQ(locaux[1].stockAlerte, 5); // the table's default
}

TEST_F(ServiceImportTest, VariantsOfOneBaseNameShareAModelNewForEachImport)
{
    std::vector<ProduitImporte> produits;
    for (const QString &v : {u"S"_s, u"M"_s, u"L"_s}) {
        auto p = produit(u"T-shirt — "_s + v);
        // The three names differ, but nomModele is the same text for all of them; that shared text
        // is what must bring them under one model.
        p.nomModele = u" T-shirt"_s;
        p.variante = v;
        produits.push_back(p);
    }
    produits.push_back(produit(u"Casquette"_s));
    await(service().importerProduits(produits, {}));
    QSet<QString> premiers;
    // The else belongs to the inner if: a row with a variant must have a model identifier, which
    // is dereferenced here, and a row without one, such as Casquette, must have none.
    for (const auto &p : produitsLocaux())
        if (p.variante)
            premiers.insert(*p.modeleId);
        else
            EXPECT_FALSE(p.modeleId) << p.nom.toStdString();
    EXPECT_EQ(premiers.size(), 1);
    // The same list again. The rows of the first import stay in the database, so the set collected
    // afterwards holds the first identifier and a new one, two in all; reusing the old model would
    // leave one.
    await(service().importerProduits(produits, {}));
    QSet<QString> tous;
    for (const auto &p : produitsLocaux())
        if (p.modeleId)
            tous.insert(*p.modeleId);
    EXPECT_EQ(tous.size(), 2);
}

struct CasRayons {
    const char *nom;
    // One path per product: entry i goes to the product named P followed by i. An empty path means
    // a product that asks for no shelf.
    std::vector<QStringList> chemins;
    // Takes the base fixture because RayonsImportTest needs this struct for its parameter type and
    // can only be declared after it. The cases cast back to RayonsImportTest, which holds because
    // the test passes its own object.
    std::function<void(ServiceImportTest &)> preparer;
    QStringList envoyes;
    // Counts every level made, not paths: Boissons, Boissons/Sodas and Épicerie give 3.
    int crees;
    // Counts distinct paths that failed, not products. In the offline case A, B, a and an empty
    // path give 2: a is the same shelf as A, and the empty path asks for nothing.
    int nonCrees;
    // Whether each product ends up with a shelf, in name order; its size is also the number of
    // rows expected.
    std::vector<bool> avecRayon;
};

class RayonsImportTest : public ServiceImportTest, public ::testing::WithParamInterface<CasRayons> {
public:
    // The fixture's members, for the cases' preparations.
    using ServiceImportTest::db;
    using ServiceImportTest::reseau;
    using ServiceImportTest::serveur;
};

TEST_P(RayonsImportTest, ShelvesAreCreatedOnePathAtATimeAndFailuresCounted)
{
    const CasRayons &c = GetParam();
    // Calling an empty std::function throws, and a case that needs no preparation leaves it empty.
    if (c.preparer)
        c.preparer(*this);
    std::vector<ProduitImporte> produits;
    // Names P0 to P9 sort in the order of the paths; from P10 on, text order would no longer match
    // avecRayon.
    for (size_t i = 0; i < c.chemins.size(); ++i)
        produits.push_back(produit(u"P%1"_s.arg(i), c.chemins[i]));
    const BilanImport bilan = await(service().importerProduits(produits, {}));
    EXPECT_EQ(rayonsEnvoyes(), c.envoyes);
    QStringList surLeServeur;
    // The key is the parent's identifier and the lower-case name, so two shelves that differ only
    // by case under one parent collapse in the set and make its size smaller than the list's.
    for (const auto &r : serveur.categories(u"b1"_s))
        surLeServeur << r.parentId.value_or(QString()) + u'|' + r.nom.toLower();
    EXPECT_EQ(surLeServeur.size(), QSet<QString>(surLeServeur.cbegin(), surLeServeur.cend()).size()) << "one shelf a path";
    // Every product counts as imported even when its shelf could not be created: a shelf failure
    // costs the product its shelf, not its row.
    EXPECT_EQ(bilan, (BilanImport{.importes = int(produits.size()), .rayonsCrees = c.crees, .rayonsNonCrees = c.nonCrees}));
    const auto locaux = produitsLocaux();
    ASSERT_EQ(locaux.size(), c.avecRayon.size());
    for (size_t i = 0; i < locaux.size(); ++i)
        EXPECT_EQ(locaux[i].categorieId.has_value(), c.avecRayon[i]) << locaux[i].nom.toStdString();
    // Only the first case creates three shelves, so this block checks its details: P0 and P1,
    // whose paths differ by case and a trailing blank, must share the shelf Sodas.
    if (c.crees == 3) {
        EXPECT_EQ(locaux[0].categorieId, locaux[1].categorieId);
        const auto rayons = await(db()->getCategoriesByBoutique(u"b1"_s));
        const auto sodas = std::find_if(rayons.cbegin(), rayons.cend(), [&](const auto &r) { return r.id == *locaux[0].categorieId; });
        ASSERT_NE(sodas, rayons.cend());
        EXPECT_EQ(sodas->nom, u"Sodas"_s);
        EXPECT_TRUE(sodas->parentId.has_value());
        // The whole first body is compared, which proves that a top-level shelf is sent without a
        // parent_id key. The second must carry the identifier of the first, so a parent has to be
        // created before its child.
        const auto corps = serveur.requetes(u"POST"_s, u"/categories/"_s);
        EXPECT_EQ(QJsonDocument::fromJson(corps[0].body).object(), (QJsonObject{{"boutique_id", "b1"}, {"nom", "Boissons"}}));
        EXPECT_EQ(QJsonDocument::fromJson(corps[1].body).object().value(u"parent_id"_s).toString(), *sodas->parentId);
    }
}

// Each case lists its paths, its preparation, the names posted, the shelves created and not
// created, and which products get a shelf. Tests are named by index because GoogleTest names
// cannot hold the accents and spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Rayons, RayonsImportTest,
    ::testing::Values(
        CasRayons{"en ligne, même chemin en deux casses", {{u"Boissons"_s, u"Sodas"_s}, {u"boissons"_s, u"sodas "_s}, {u"Épicerie"_s}}, {},
                  {u"Boissons"_s, u"Sodas"_s, u"Épicerie"_s}, 3, 0, {true, true, true}},
        CasRayons{"hors ligne", {{u"A"_s}, {u"B"_s}, {u"a"_s}, {}},
                  [](ServiceImportTest &t) { static_cast<RayonsImportTest &>(t).reseau->emettre({Platform::TypeConnexion::aucune}); }, {}, 0, 2,
                  {false, false, false, false}},
        CasRayons{"refus du serveur : le chemin suivant est tenté", {{u"A"_s}, {u"B"_s}},
                  [](ServiceImportTest &t) {
                      // Only the first POST is refused, so A fails and B, tried next, succeeds.
                      static_cast<RayonsImportTest &>(t).serveur.programmer(u"POST"_s, u"/categories/"_s, ContractServer::Panne::refus(422));
                  },
                  {u"A"_s, u"B"_s}, 1, 1, {false, true}},
        CasRayons{"réponse perdue : la liste des rayons retrouve celui qui est fait", {{u"A"_s}, {u"B"_s}},
                  [](ServiceImportTest &t) {
                      // The server has made A but its answer never arrives. The service finds A in
                      // the shelf list, counts it as created and goes on to B.
                      static_cast<RayonsImportTest &>(t).serveur.programmer(u"POST"_s, u"/categories/"_s, ContractServer::Panne::reponsePerdue());
                  },
                  {u"A"_s, u"B"_s}, 2, 0, {true, true}}, // never sent twice
        CasRayons{"requête perdue avant d'être faite : absente de la liste, elle est refaite", {{u"A"_s}, {u"B"_s}},
                  [](ServiceImportTest &t) {
                      // The first POST is dropped before the server handles it, so the list does
                      // not show A and posting it again cannot make a duplicate. That is why A
                      // appears twice among the names sent.
                      static_cast<RayonsImportTest &>(t).serveur.http().failRequest(
                          u"POST"_s, ContractServer::api(u"/categories/"_s), 1, FakeServer::dropped());
                  },
                  {u"A"_s, u"A"_s, u"B"_s}, 2, 0, {true, true}},
        CasRayons{"panne de réseau : plus aucun rayon", {{u"A"_s}, {u"B"_s}},
                  [](ServiceImportTest &t) {
                      auto &r = static_cast<RayonsImportTest &>(t);
                      // With the answer lost and the list unreadable as well, nothing can tell
                      // whether A exists. A is not sent again, and both paths count as not
                      // created.
                      r.serveur.programmer(u"POST"_s, u"/categories/"_s, ContractServer::Panne::reponsePerdue());
                      for (const int rang : {1, 2}) // Qt sends a lost GET once more
                          r.serveur.http().failRequest(u"GET"_s, ContractServer::api(u"/categories/"_s), rang, FakeServer::dropped());
                  },
                  {u"A"_s}, 0, 2, {false, false}}, // B is never tried
        CasRayons{"parent existant, enfant refusé : aucun rayon", {{u"Boissons"_s, u"Sodas"_s}},
                  [](ServiceImportTest &t) {
                      auto &r = static_cast<RayonsImportTest &>(t);
                      // The parent is already in the local database, so only Sodas is posted. When
                      // it is refused, the product gets no shelf at all instead of falling back to
                      // Boissons.
                      std::vector<Local::LocalCategoriesCompanion> c{Local::LocalCategoriesCompanion::insert(u"boissons"_s, u"b1"_s, u"Boissons"_s)};
                      await(r.db()->upsertAllCategories(c));
                      r.serveur.programmer(u"POST"_s, u"/categories/"_s, ContractServer::Panne::refus(422));
                  },
                  {u"Sodas"_s}, 0, 1, {false}}),
    [](const ::testing::TestParamInfo<CasRayons> &info) { return "cas" + std::to_string(info.index); });

TEST_F(ServiceImportTest, ContactsAreWrittenWithTheirDebtAsOpeningBalanceAndBalanceDue)
{
    std::vector<TierImporte> tiers;
    // 401 is one more than a batch, which forces a second batch of a single contact. Entry 0 is
    // then replaced by the supplier, leaving 400 clients.
    for (int i = 0; i < 401; ++i)
        tiers.push_back(TierImporte{.nom = u"Client %1"_s.arg(i), .telephone = std::nullopt, .type = u"CLIENT"_s, .dette = 0});
    tiers[0] = TierImporte{.nom = u"Sodeci"_s, .telephone = u"2720000000"_s, .type = u"FOURNISSEUR"_s, .dette = 12500.5};
    QList<int> progres;
    const BilanImport bilan = await(service().importerTiers(tiers, [&](int fait, int) { progres << fait; }));
    EXPECT_EQ(bilan, (BilanImport{.importes = 401}));
    EXPECT_EQ(progres, (QList<int>{400, 401}));
    const auto fournisseurs = await(db()->getTiersByBoutique(u"b1"_s, u"FOURNISSEUR"_s));
    ASSERT_EQ(fournisseurs.size(), 1u);
    // The debt goes into both the balance due and the opening balance, and its half unit is kept.
    // 12500.5 has an exact binary form, so plain equality works.
    EXPECT_EQ(fournisseurs[0].soldeDu, 12500.5);
    EXPECT_EQ(fournisseurs[0].soldeInitial, 12500.5);
    EXPECT_EQ(fournisseurs[0].telephone, u"2720000000"_s);
    EXPECT_FALSE(fournisseurs[0].synced);
    EXPECT_EQ(await(db()->getTiersByBoutique(u"b1"_s, u"CLIENT"_s)).size(), 400u);
}

TEST_F(ServiceImportTest, WhatTheShopHasIsReadAfterARefreshThatWaitsAtMostTenSeconds)
{
    produitLocal(u"Coca"_s, 3);
    auto code = Local::LocalProduitsCompanion::insert(u"fanta"_s, u"b1"_s, u"Fanta"_s);
    code.codeBarre = std::optional<QString>(u"6111"_s);
    await(db()->upsertProduit(code));
    // The name has two blanks and capitals on purpose: the key expected below is in lower case
    // with a single blank, followed by the type.
    clientLocal(u"c1"_s, u"Awa  Koné"_s, 0, 0, u"0701020304"_s, false);
    serveur.programmer(u"GET"_s, u"/sync/pull"_s, ContractServer::Panne::reponseRetenue());
    auto tache = service().existants();
    std::optional<Importation::Existants> existants;
    // Connected and not awaited, because the test must move the clock while the task is still
    // pending. The callback writes to existants by reference, so that variable has to outlive it.
    Async::connect(std::move(tache), qApp, [&](Importation::Existants e) { existants = std::move(e); });
    // The clock may only move once the server holds the request; advancing earlier could pass
    // before the wait has begun.
    ASSERT_TRUE(waitUntil([&] { return serveur.retenues() == 1; }));
    EXPECT_FALSE(existants);
    // 9.9 s is just under the limit and must give nothing; the 200 ms added below bring it to 10.1
    // s, and the local data is then returned without the server's answer.
    horloge.advance(std::chrono::milliseconds(9'900));
    EXPECT_TRUE(waitUntilIdle());
    EXPECT_FALSE(existants);
    horloge.advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(waitUntil([&] { return existants.has_value(); }));
    EXPECT_TRUE(existants->nomsProduits.contains(u"Coca"_s));
    EXPECT_TRUE(existants->nomsProduits.contains(u"Fanta"_s));
    EXPECT_EQ(existants->codesBarres, QSet<QString>{u"6111"_s});
    EXPECT_TRUE(existants->telephones.contains(u"0701020304"_s));
    EXPECT_TRUE(existants->clesTiers.contains(u"awa koné|CLIENT"_s));
    // Released only after the checks, so nothing verified above can have come from the server's
    // answer.
    serveur.liberer();
    attendreLeServeur();
}

TEST(ServiceImportSansBoutique, NothingIsReadOrWrittenWithoutAShop)
{
    // No fixture here: the container only overrides the current shop with an empty optional, and
    // each of the three entry points must stop on that.
    State::ProviderContainer container({Auth::currentBoutiqueIdProvider.overrideWithValue(std::optional<QString>())});
    Importation::ImportService service(container);
    const auto produit = [](const QString &nom) { return ProduitImporte{.nom = nom, .chemin = {u"Boissons"_s}}; };
    // Returns the message of the AppException thrown by f, or an empty text if nothing is thrown,
    // which then fails the comparison. Any other exception goes through and fails the test.
    const auto message = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const Core::AppException &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { await(service.existants()); }), u"Aucune boutique sélectionnée"_s);
    EXPECT_EQ(message([&] { await(service.importerProduits({produit(u"Coca"_s)}, {})); }), u"Aucune boutique sélectionnée"_s);
    EXPECT_EQ(message([&] { await(service.importerTiers({TierImporte{.nom = u"Awa"_s, .type = u"CLIENT"_s}}, {})); }),
              u"Aucune boutique sélectionnée"_s);
}

} // namespace
} // namespace Kovalu::Testing
