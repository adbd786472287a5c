// What a code typed at the till is, and how the product it names goes into the cart at the tier of
// the sale: one table over a small shop, without widgets; then the pure pieces the lookup is made of.
#include "support/caisse_base_fixture.h"

#include "features/caisse/caisse.h"
#include "features/caisse/noyau/resolution_codes.h"
#include "features/caisse/noyau/tarif.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;
using Kovalu::Catalogue::Tarif;
using Nature = CodeResolu::Nature;
using Mode = AjoutProduit::Mode;

namespace {

// A small shop, b1, with one product for each way a code can be read. SetUp fills the fake server
// and the local base, then waits for the providers; the tests ask through resoudre, which runs the
// lookup on that shop to its end.
class ResolutionCodesTest : public CaisseBaseFixture {
protected:
    void SetUp() override
    {
        produit({.id = u"coca"_s, .nom = u"Coca-Cola 33 cl"_s, .prixVenteSuggere = 500, .stockActuel = 48,
                 .codeBarre = u"5449000000996"_s});
        // "111111" is the beer's own barcode and its pack's.
        produit({.id = u"biere"_s, .nom = u"Bière Flag 65 cl"_s, .prixVenteSuggere = 700, .prixGrossiste = 600,
                 .prixRevendeur = 650, .stockActuel = 50, .codeBarre = u"111111"_s, .unite = u"Bouteille"_s,
                 .conditionnements = {{.id = u"casier"_s, .nom = u"Casier"_s, .facteur = 24, .prixVente = 15000,
                                       .prixGrossiste = 14000, .codeBarre = u"222222"_s},
                                      {.id = u"pack"_s, .nom = u"Pack"_s, .facteur = 6, .prixVente = 4000,
                                       .prixRevendeur = 0.0, .codeBarre = u"111111"_s},
                                      {.id = u"carton"_s, .nom = u"Carton"_s, .facteur = 12, .prixVente = 8000,
                                       .codeBarre = u"ABC-9"_s}}});
        // The rice is stored with 13 digits starting with 0 and the sugar with 12, so a code typed
        // in the other length has to be matched in both directions.
        produit({.id = u"riz"_s, .nom = u"Riz parfumé 5 kg"_s, .prixVenteSuggere = 4500, .prixGrossiste = 4000,
                 .prixRevendeur = 4200, .stockActuel = 9, .codeBarre = u"0123456789012"_s});
        produit({.id = u"sucre"_s, .nom = u"Sucre en morceaux"_s, .prixVenteSuggere = 800, .stockActuel = 12,
                 .codeBarre = u"036000291452"_s});
        // No base unit: its packaging is no sale level, so its barcode names nothing.
        produit({.id = u"huile"_s, .nom = u"Huile"_s, .prixVenteSuggere = 1200, .stockActuel = 5,
                 .conditionnements = {{.id = u"bidon"_s, .nom = u"Bidon"_s, .facteur = 5, .prixVente = 5500,
                                       .codeBarre = u"333333"_s}}});
        // Sold by serial number: of its three units, u1 and u3 are available and u2 is sold.
        produit({.id = u"tecno"_s, .nom = u"Tecno Spark 20"_s, .prixVenteSuggere = 85000, .prixGrossiste = 80000,
                 .stockActuel = 2, .codeBarre = u"999000111"_s, .gereParSerie = true});
        unite(u"u1"_s, u"tecno"_s, u"356938035643809"_s);
        unite(u"u2"_s, u"tecno"_s, u"356938035643810"_s, "VENDU");
        unite(u"u3"_s, u"tecno"_s, u"356938035643811"_s);
        // A unit whose product the catalogue does not hold, numbered like the sugar's barcode.
        unite(u"u4"_s, u"fantome"_s, u"036000291452"_s);

        // The subscriptions are kept in members because an unused one would be dropped at once,
        // and the catalogue's providers would then have nobody watching them.
        _stock = container->listen(Catalogue::stockProvider, [](const auto &) {});
        _emballages = container->listen(indexEmballagesProvider, [](const auto &) {});
        // The catalogue comes with the stock provider's own pass, run here to its end.
        if (waitUntil([this] { return passes->tenues() > 0; }))
            await(passes->laisserPasser());
        // Three things must be there before a test starts: the full list of products, the
        // packagings, and the index built from both, recognised by the beer's crate code 222222. A
        // lookup made sooner would depend on how far the loading had gone.
        waitUntil([&] {
            const auto &v = container->read(Catalogue::stockProvider);
            return v.hasValue() && v.valueOrNull()->size() == size_t(_produits) &&
                   container->read(Catalogue::conditionnementsProvider).hasValue() &&
                   container->read(indexEmballagesProvider).produitDuCode(u"222222"_s);
        });
    }

    // Adds to the server and counts. SetUp waits for exactly that number of products, so one added
    // to the server by another way would upset the count.
    void produit(Models::ProduitModelLite p)
    {
        serveur.ajouterProduit(u"b1"_s, p);
        ++_produits;
    }
    // Writes the unit on the server and in the local base, marked there as synced and with the
    // same status, so that the two agree. The write is awaited, and the row can be read as soon as
    // this returns.
    void unite(const QString &id, const QString &produitId, const QString &serie, const char *statut = "DISPONIBLE")
    {
        serveur.ajouterUnite({.id = id, .boutiqueId = u"b1"_s, .produitId = produitId, .numeroSerie = serie,
                              .statut = QString::fromLatin1(statut)});
        auto u = Local::LocalProduitUnitesCompanion::insert(id, u"b1"_s, produitId, serie);
        u.statut = QString::fromLatin1(statut);
        u.synced = true;
        await(db()->upsertUnite(u));
    }

    CodeResolu resoudre(const QString &code) { return await(resoudreCode(*container, u"b1"_s, code)); }

    // A till that has shown no sale levels: nothing watches the catalogue's lists yet.
    void sansEcouteDuCatalogue()
    {
        // The subscriptions belong to the container that is about to be replaced, so they are let
        // go first. The new container starts with no provider read, over the same overrides.
        _stock = {};
        _emballages = {};
        container = std::make_unique<State::ProviderContainer>(overrides());
    }

private:
    int _produits = 0;
    State::Subscription _stock;
    State::Subscription _emballages;
};

// A quick sale shows no levels, so its first scan may come before the packagings are read.
TEST_F(ResolutionCodesTest, LePremierCodeDEmballageDUneCaisseQuiNAffichePasLesNiveaux)
{
    // The lookup has to wait for the packagings by itself. If it took an index not yet loaded for
    // an empty one, the crate would come out as an unknown code.
    sansEcouteDuCatalogue();
    const CodeResolu r = resoudre(u"222222"_s);
    EXPECT_EQ(r.nature, Nature::emballage);
    ASSERT_TRUE(r.produit);
    EXPECT_EQ(r.produit->id, u"biere"_s);
    EXPECT_EQ(resoudre(u"5449000000996"_s).nature, Nature::produit);
}

// Reduces the levels to their names, in order, so that a table can state both which levels are
// offered and how they are sorted.
QStringList noms(const std::vector<Catalogue::NiveauVente> &niveaux)
{
    QStringList n;
    for (const auto &niveau : niveaux)
        n << niveau.nom;
    return n;
}

} // namespace

// For each code and tier: what the code is, how its product goes into the cart, and the unit price
// of the line the cart then holds (a level product at its largest level, a unit at its number).
TEST_F(ResolutionCodesTest, CeQuEstUnCodeEtLePrixDeSaLigne)
{
    // The expected product and number are left empty when the lookup gives none. A line price of 0
    // goes with the cases that name no product, where no line is added and the price is not read.
    struct Cas {
        const char *nom;
        QString code;
        Tarif tarif;
        Nature nature;
        QString produit;
        QString numero;
        Mode mode;
        QStringList niveaux;
        double prixLigne;
    };
    // The levels come out by rising size, Bouteille 1, Pack 6, Carton 12, Casier 24, though the
    // beer lists its crate first. A tier without a price of its own falls back to the normal one:
    // the crate costs a reseller 15 000. The code 111111 names the pack, yet the expected price is
    // the crate's, because the loop below adds the largest level and not the one scanned.
    const std::vector<Cas> cas = {
        {"code-barres d'un produit", u"5449000000996"_s, Tarif::normal, Nature::produit, u"coca"_s, {}, Mode::direct, {}, 500},
        {"12 chiffres : le code rangé avec un 0 devant, client grossiste", u"123456789012"_s, Tarif::grossiste,
         Nature::produit, u"riz"_s, {}, Mode::direct, {}, 4000},
        {"13 chiffres commençant par 0 : les 12 derniers", u"0036000291452"_s, Tarif::normal, Nature::produit, u"sucre"_s,
         {}, Mode::direct, {}, 800},
        {"revendeur", u"0123456789012"_s, Tarif::revendeur, Nature::produit, u"riz"_s, {}, Mode::direct, {}, 4200},
        {"revendeur sans prix revendeur : le prix normal", u"5449000000996"_s, Tarif::revendeur, Nature::produit,
         u"coca"_s, {}, Mode::direct, {}, 500},
        {"code d'un emballage, plus grand niveau au prix grossiste", u"222222"_s, Tarif::grossiste, Nature::emballage,
         u"biere"_s, {}, Mode::parNiveau, {u"Bouteille"_s, u"Pack"_s, u"Carton"_s, u"Casier"_s}, 14000},
        {"l'emballage l'emporte sur le code du produit", u"111111"_s, Tarif::normal, Nature::emballage, u"biere"_s, {},
         Mode::parNiveau, {u"Bouteille"_s, u"Pack"_s, u"Carton"_s, u"Casier"_s}, 15000},
        {"code d'emballage sans casse, client revendeur", u"abc-9"_s, Tarif::revendeur, Nature::emballage, u"biere"_s,
         {}, Mode::parNiveau, {u"Bouteille"_s, u"Pack"_s, u"Carton"_s, u"Casier"_s}, 15000},
        {"emballage qui n'est pas un niveau : inconnu", u"333333"_s, Tarif::normal, Nature::inconnu, {}, {}, Mode::direct,
         {}, 0},
        {"code-barres d'un produit vendu par numéro", u"999000111"_s, Tarif::grossiste, Nature::produit, u"tecno"_s, {},
         Mode::parSerie, {}, 80000},
        {"numéro de série disponible, client grossiste", u"356938035643809"_s, Tarif::grossiste, Nature::unite,
         u"tecno"_s, u"356938035643809"_s, Mode::parSerie, {}, 80000},
        {"numéro de série vendu", u"356938035643810"_s, Tarif::normal, Nature::uniteVendue, {}, u"356938035643810"_s,
         Mode::direct, {}, 0},
        {"unité d'un produit hors catalogue : le code-barres ensuite", u"036000291452"_s, Tarif::grossiste,
         Nature::produit, u"sucre"_s, {}, Mode::direct, {}, 800},
        {"code inconnu", u"777888999"_s, Tarif::grossiste, Nature::inconnu, {}, {}, Mode::direct, {}, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // An emptied cart keeps the cases apart: a serial number left in it would change what the
        // next lookup of that number answers, and the line count below would no longer be 1.
        panier({});
        // The tier is set before the product is added, since the new line takes its unit price
        // from it.
        container->read(tarifProvider.notifier()).set(c.tarif);
        const CodeResolu r = resoudre(c.code);
        EXPECT_EQ(r.nature, c.nature);
        EXPECT_EQ(r.produit ? r.produit->id : QString(), c.produit);
        EXPECT_EQ(r.numeroSerie.value_or(QString()), c.numero);
        if (!r.produit)
            continue;
        const AjoutProduit ajout = ajoutDuProduit(*container, *r.produit);
        EXPECT_EQ(ajout.mode, c.mode);
        EXPECT_EQ(noms(ajout.niveaux), c.niveaux);
        OptionsAjout options;
        // A product sold by number needs one to enter the cart. Its barcode gives none, so that
        // case takes u3, the other available unit.
        if (r.produit->gereParSerie)
            options.numeroSerie = r.numeroSerie.value_or(u"356938035643811"_s);
        // The levels are sorted by size, so the last is the largest: for the beer, the crate of
        // 24.
        if (!ajout.niveaux.empty())
            options.niveau = ajout.niveaux.back();
        container->read(panierProvider.notifier()).addProduit(*r.produit, options);
        const auto &lignes = container->read(panierProvider);
        ASSERT_EQ(lignes.size(), 1);
        EXPECT_EQ(lignes[0].prixUnitaire, c.prixLigne);
    }
}

// A scan answered from memory, in the turn of the scan, says what the database says; what memory
// cannot say for sure (a serial number, an unknown code, a code the list just changed) is left to it.
TEST_F(ResolutionCodesTest, LaMemoireRepondCommeLaBaseOuLaLaisseRepondre)
{
    panier({});
    // Memory can answer only when both the barcodes and the serial numbers are loaded: without the
    // numbers, it could not tell that a barcode is also the number of a unit.
    waitUntil([&] {
        const auto &codes = container->read(codesProduitsProvider);
        return !codes.isLoading() && codes.hasValue() && container->read(numerosSerieProvider).hasValue();
    });
    // 036000291452 is the sugar's barcode but also the number of unit u4, so it goes to the
    // database, whereas 0036000291452 is no unit's number and is answered at once. For 333333 and
    // 777888999, finding nothing in memory does not settle the matter.
    const struct {
        QString code;
        bool enMemoire;
    } cas[] = {
        {u"5449000000996"_s, true},   {u"123456789012"_s, true},    {u"0036000291452"_s, true},
        {u"222222"_s, true},          {u"abc-9"_s, true},           {u"999000111"_s, true},
        {u"356938035643809"_s, false}, {u"356938035643810"_s, false}, {u"036000291452"_s, false},
        {u"333333"_s, false},         {u"777888999"_s, false},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.code.toStdString());
        const std::optional<CodeResolu> memoire = resolutionEnMemoire(*container, u"b1"_s, c.code);
        EXPECT_EQ(memoire.has_value(), c.enMemoire);
        // The task is kept in a variable so that its state can be read before await, which would
        // run the event loop and blur the difference between an answer at once and one from the
        // database.
        auto tache = resoudreCode(*container, u"b1"_s, c.code);
        // Answered from memory, the task is done before any turn of the event loop.
        EXPECT_EQ(tache.isReady(), c.enMemoire);
        const CodeResolu r = await(std::move(tache));
        if (memoire) {
            EXPECT_EQ(*memoire, r);
        }
    }
    EXPECT_FALSE(resolutionEnMemoire(*container, u"b2"_s, u"5449000000996"_s)) << "another shop";

    // The Coca's barcode passes to the rice. When the list moves on, the barcodes still indexed
    // from the list before name no product whose barcode has changed.
    std::vector<std::optional<CodeResolu>> pendantLaMiseAJour;
    // The listener asks at the very moment the new list is announced, when the barcode index may
    // still be the one built from the list before. The answers are stored and judged after the
    // write.
    auto suivi = container->listen(Catalogue::stockProvider, [&](const auto &) {
        pendantLaMiseAJour.push_back(resolutionEnMemoire(*container, u"b1"_s, u"5449000000996"_s));
        pendantLaMiseAJour.push_back(resolutionEnMemoire(*container, u"b1"_s, u"0123456789012"_s));
    });
    // Anything recorded before the write is thrown away, so that the wait below is ended by the
    // new list and not by the old one.
    pendantLaMiseAJour.clear();
    // Both products change in a single write: the Coca takes a new barcode while the rice takes
    // its old one, so no list in between shows the same code on two products.
    auto coca = Local::LocalProduitsCompanion::insert(u"coca"_s, u"b1"_s, u"Coca-Cola 33 cl"_s);
    coca.codeBarre = std::optional<QString>(u"4242424242424"_s);
    coca.synced = true;
    auto riz = Local::LocalProduitsCompanion::insert(u"riz"_s, u"b1"_s, u"Riz parfumé 5 kg"_s);
    riz.codeBarre = std::optional<QString>(u"5449000000996"_s);
    riz.synced = true;
    await(db()->upsertAllProduits({coca, riz}));
    ASSERT_TRUE(waitUntil([&] { return !pendantLaMiseAJour.empty(); }));
    // Having no answer is accepted, since the database then decides. When there is one, the rice
    // must already carry 5449000000996; the Coca, whose barcode is now 4242424242424, would fail
    // the comparison.
    for (const auto &r : pendantLaMiseAJour) {
        if (r) {
            EXPECT_EQ(r->produit->codeBarre, r->produit->id == u"riz"_s ? u"5449000000996"_s : u"0123456789012"_s);
        }
    }
    // Once the index has caught up, both codes name their new owner, and the rice's former barcode
    // no longer names anything.
    waitUntil([&] { return !container->read(codesProduitsProvider).isLoading(); });
    EXPECT_EQ(resoudre(u"5449000000996"_s).produit->id, u"riz"_s);
    EXPECT_EQ(resoudre(u"4242424242424"_s).produit->id, u"coca"_s);
    EXPECT_EQ(resoudre(u"0123456789012"_s).nature, Nature::inconnu);

    // A unit numbered like a barcode is a unit first, as soon as the units say so.
    unite(u"u5"_s, u"tecno"_s, u"4242424242424"_s);
    // Waits until the set of serial numbers holds the new one. From then on memory gives up a
    // barcode it could have answered, and the database finds the unit.
    waitUntil([&] { return container->read(numerosSerieProvider).valueOrNull()->contains(u"4242424242424"_s); });
    EXPECT_FALSE(resolutionEnMemoire(*container, u"b1"_s, u"4242424242424"_s));
    EXPECT_EQ(resoudre(u"4242424242424"_s).nature, Nature::unite);
}

// Barcodes indexed as stored; one that two products share is left to the database.
TEST(CodesDeCaisse, CodesDesProduits)
{
    auto produit = [](const char *id, std::optional<QString> code) {
        Local::LocalProduit p;
        p.id = QString::fromUtf8(id);
        p.codeBarre = code;
        return p;
    };
    // The products b and c share 200, so the index answers nothing for it instead of choosing one.
    // Missing and empty codes are not indexed, and case counts here: Ab-1 is found, ab-1 is not.
    const CodesProduits codes(Local::ListeProduits(std::vector<Local::LocalProduit>{
        produit("a", u"100"_s), produit("b", u"200"_s), produit("c", u"200"_s), produit("d", std::nullopt), produit("e", u""_s),
        produit("f", u"Ab-1"_s)}));
    const struct {
        QString code;
        std::optional<QString> id;
    } cas[] = {
        {u"100"_s, u"a"_s}, {u"200"_s, std::nullopt}, {u""_s, std::nullopt},
        {u"Ab-1"_s, u"f"_s}, {u"ab-1"_s, std::nullopt}, {u"300"_s, std::nullopt},
    };
    for (const auto &c : cas)
        EXPECT_EQ(codes.produitDuCode(c.code), c.id) << c.code.toStdString();
    EXPECT_EQ(CodesProduits().produitDuCode(u"100"_s), std::nullopt);
}

TEST_F(ResolutionCodesTest, NumeroDejaDansLaVenteEtUnitesAProposer)
{
    panier({});
    container->read(panierProvider.notifier())
        .addProduit(*container->read(Catalogue::indexProduitsProvider).trouver(u"tecno"_s), {.numeroSerie = u"356938035643809"_s});
    // The whole result is compared, so it must also hold no product: a number already in the sale
    // is reported by itself and gives nothing to add again.
    EXPECT_EQ(resoudre(u"356938035643809"_s),
              (CodeResolu{.nature = Nature::uniteDansLaVente, .numeroSerie = u"356938035643809"_s}));

    // The sold one is never offered, the one in the cart no longer.
    UnitesAProposer proposees = await(unitesAProposer(*container, u"tecno"_s));
    ASSERT_EQ(proposees.unites.size(), 1u);
    EXPECT_EQ(proposees.unites[0].numeroSerie, u"356938035643811"_s);
    EXPECT_TRUE(proposees.ligneSerieAuPanier);

    // With the cart emptied, the unit it held is on offer again: two units, and the flag falls.
    panier({});
    proposees = await(unitesAProposer(*container, u"tecno"_s));
    EXPECT_EQ(proposees.unites.size(), 2u);
    EXPECT_FALSE(proposees.ligneSerieAuPanier);
}

TEST_F(ResolutionCodesTest, ProduitCreeRetrouveParSonCodeOuSonEmballage)
{
    const struct {
        const char *nom;
        QString code;
        QString produit;
    } cas[] = {
        {"son code-barres", u"5449000000996"_s, u"coca"_s},
        {"le code d'un de ses emballages", u"222222"_s, u"biere"_s},
        {"rien d'enregistré", u"424242"_s, QString()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        // Looks among the products by their barcode as well as by the codes of their packagings,
        // and gives nothing when neither knows the code.
        const std::optional<Local::LocalProduit> p = await(produitCreeAvecCode(*container, u"b1"_s, c.code));
        EXPECT_EQ(p ? p->id : QString(), c.produit);
    }
}

TEST(CodesDeCaisse, CandidatsDUnCode)
{
    // The code as typed comes first. Twelve digits add the form with a 0 in front, and thirteen
    // starting with 0 add the form without it. Thirteen starting with another digit, eleven
    // digits, or twelve characters with a letter stay alone.
    const struct {
        QString code;
        QStringList candidats;
    } cas[] = {
        {u"123456789012"_s, {u"123456789012"_s, u"0123456789012"_s}},
        {u"0123456789012"_s, {u"0123456789012"_s, u"123456789012"_s}},
        {u"1123456789012"_s, {u"1123456789012"_s}},
        {u"12345678901"_s, {u"12345678901"_s}},
        {u"12345678901a"_s, {u"12345678901a"_s}},
        {u"ABC"_s, {u"ABC"_s}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(codesCandidats(c.code), c.candidats) << c.code.toStdString();
}

// The index answers what a scan of the products in order answers, for every code.
TEST(CodesDeCaisse, IndexEmballagesCommeLaRechercheEnOrdre)
{
    auto produit = [](const char *id, std::optional<QString> unite) {
        Local::LocalProduit p;
        p.id = QString::fromUtf8(id);
        p.nom = p.id;
        p.unite = unite;
        return p;
    };
    auto emballage = [](const char *id, const char *produitId, double facteur, const char *code) {
        Local::LocalConditionnement c;
        c.id = QString::fromUtf8(id);
        c.produitId = QString::fromUtf8(produitId);
        c.nom = c.id;
        c.facteur = facteur;
        c.codeBarre = QString::fromUtf8(code);
        return c;
    };
    // The order of the list matters, because the first product wins a shared code: 300 is on a
    // packaging of both a and b. 100 is also shared, but sans-unite has no base unit and so no
    // level, which leaves it to b.
    auto produits = std::make_shared<const Local::ListeProduits>(std::vector<Local::LocalProduit>{
        produit("sans-unite", std::nullopt), produit("a", u"pièce"_s), produit("b", u"pièce"_s)});
    auto parProduit = std::make_shared<Catalogue::ConditionnementsParProduit>();
    (*parProduit)[u"sans-unite"_s] = {emballage("s1", "sans-unite", 6, "100")};
    (*parProduit)[u"a"_s] = {emballage("a1", "a", 1, "200"), emballage("a2", "a", 6, " Ab-1 "), emballage("a3", "a", 12, "300")};
    (*parProduit)[u"b"_s] = {emballage("b1", "b", 6, "300"), emballage("b2", "b", 6, "100")};
    const IndexEmballages index(produits, parProduit);
    // Besides the plain codes, these try another case, outer spaces, an empty text, a blank one
    // and a code that no packaging has.
    for (const char *code : {"100", "200", "300", "ab-1", "AB-1", " ab-1", "", "  ", "400"}) {
        const QString texte = QString::fromUtf8(code);
        // The reference is the plain search through the list. The index must name the same
        // product, or none when the search finds none.
        const auto attendu = Catalogue::emballageDuCode(texte, *produits, *parProduit);
        const Local::LocalProduit *trouve = index.produitDuCode(texte);
        EXPECT_EQ(trouve ? trouve->id : QString(), attendu ? attendu->produit.id : QString()) << code;
    }
    EXPECT_EQ(IndexEmballages().produitDuCode(u"100"_s), nullptr);

    // New emissions of the products with the packagings' codes gathered once: reordered, one
    // gone, one no longer sold by the unit, one sold by the unit again.
    const auto codes = IndexEmballages::codes(*parProduit);
    // The answers must move with the list. With b first, 300 goes to b; with b gone, it returns to
    // a and 100 names nothing; when a loses its unit, 300 goes to b; and when sans-unite is sold
    // by the unit again, it takes 100, being ahead of b.
    const std::vector<std::vector<Local::LocalProduit>> emissions{
        {produit("b", u"pièce"_s), produit("a", u"pièce"_s), produit("sans-unite", std::nullopt)},
        {produit("sans-unite", std::nullopt), produit("a", u"pièce"_s)},
        {produit("a", std::nullopt), produit("b", u"pièce"_s)},
        {produit("sans-unite", u"pièce"_s), produit("b", u"pièce"_s), produit("a", u"pièce"_s)},
    };
    for (size_t n = 0; n < emissions.size(); ++n) {
        const auto liste = std::make_shared<const Local::ListeProduits>(emissions[n]);
        const IndexEmballages apres(Catalogue::IndexProduits(liste), parProduit, codes);
        for (const char *code : {"100", "200", "300", "ab-1"}) {
            const auto attendu = Catalogue::emballageDuCode(QString::fromUtf8(code), *liste, *parProduit);
            const Local::LocalProduit *trouve = apres.produitDuCode(QString::fromUtf8(code));
            EXPECT_EQ(trouve ? trouve->id : QString(), attendu ? attendu->produit.id : QString())
                << "emission " << n << ", " << code;
            // Compared by address and not by id: a pointer into an earlier list could show the
            // same id while holding that list's values, or outlive it.
            if (trouve)
                EXPECT_TRUE(std::any_of(liste->begin(), liste->end(), [trouve](const auto &r) { return &r == trouve; })) << "in the new list";
        }
    }
}

// Two products in different chunks of the list share a packaging code. A write to the first chunk
// makes that chunk anew, wherever the allocator puts it: the first product in the list still wins.
TEST(CodesDeCaisse, UnCodeDEmballagePartageVaAuPremierProduitDeLaListe)
{
    std::vector<Local::LocalProduit> lignes(600);
    for (size_t i = 0; i < lignes.size(); ++i) {
        // The number is padded to three digits, so p010 is at place 10 and p300 at place 300, the
        // two products that will share the packaging code.
        lignes[i].id = u"p%1"_s.arg(i, 3, 10, QChar(u'0'));
        lignes[i].nom = lignes[i].id;
        lignes[i].unite = u"pièce"_s;
    }
    auto pack = [](const QString &produitId) {
        Local::LocalConditionnement c;
        c.id = u"pack-"_s + produitId;
        c.produitId = produitId;
        c.nom = u"Pack"_s;
        c.facteur = 6;
        c.codeBarre = u"777"_s;
        return c;
    };
    auto parProduit = std::make_shared<Catalogue::ConditionnementsParProduit>();
    (*parProduit)[u"p010"_s] = {pack(u"p010"_s)};
    (*parProduit)[u"p300"_s] = {pack(u"p300"_s)};
    const auto codes = IndexEmballages::codes(*parProduit);

    auto liste = std::make_shared<const Local::ListeProduits>(std::move(lignes));
    // With a single chunk, both products would be rebuilt together and the order of chunks in
    // memory would not be put to the test.
    ASSERT_GE(liste->chunkCount(), 2u);
    // Holding an older list keeps its chunks alive, so their memory cannot be used again. The
    // rounds add a list and drop one in turn, which varies the places the allocator has free.
    std::vector<std::shared_ptr<const Local::ListeProduits>> gardees{liste};
    for (int ecriture = 0; ecriture < 8; ++ecriture) {
        SCOPED_TRACE(ecriture);
        const auto attendu = Catalogue::emballageDuCode(u"777"_s, *liste, *parProduit);
        ASSERT_TRUE(attendu);
        // The index is a temporary and is gone after this line. The pointer it gave stays valid
        // because it leads into the list, which liste holds until the end of the round.
        const Local::LocalProduit *trouve = IndexEmballages(Catalogue::IndexProduits(liste), parProduit, codes).produitDuCode(u"777"_s);
        ASSERT_NE(trouve, nullptr);
        EXPECT_EQ(trouve->id, attendu->produit.id);
        EXPECT_EQ(trouve->id, u"p010"_s);

        // A sale of the product at place 5: its chunk is copied, the others are shared.
        Local::ListeProduits::Builder suivante(*liste);
        for (size_t i = 0; i < liste->size(); ++i) {
            if (i == 5) {
                Local::LocalProduit vendu = (*liste)[i];
                vendu.stockActuel -= 1;
                suivante.append(std::move(vendu));
            } else {
                suivante.keep(i);
            }
        }
        // This gives up the variable's hold on the previous list, which from here on lives only if
        // gardees has it. The pointer found above must not be used after this point.
        liste = std::make_shared<const Local::ListeProduits>(std::move(suivante).build());
        // Some lists are let go, so that the next chunk may take a place freed below the others.
        if (ecriture % 2 == 0)
            gardees.push_back(liste);
        else
            gardees.erase(gardees.begin());
    }
}

TEST(CodesDeCaisse, AjoutSelonLesNiveauxEtLaSerie)
{
    Local::LocalProduit biere;
    biere.id = u"biere"_s;
    biere.unite = u"Bouteille"_s;
    biere.prixVenteSuggere = 700;
    Local::LocalConditionnement casier;
    casier.id = u"casier"_s;
    casier.produitId = biere.id;
    casier.nom = u"Casier"_s;
    casier.facteur = 24;
    // A packaging of one unit is no larger than the base unit, so it should add no level of its
    // own.
    Local::LocalConditionnement unitaire = casier;
    unitaire.id = u"unitaire"_s;
    unitaire.facteur = 1;
    // The copies keep the id of the beer, so the packagings filed under that id apply to them as
    // well. What differs between the cases is therefore the missing unit or the serial flag, not
    // the packagings.
    Local::LocalProduit sansUnite = biere;
    sansUnite.unite.reset();
    Local::LocalProduit serie = biere;
    serie.gereParSerie = true;

    const Catalogue::ConditionnementsParProduit avecCasier{{biere.id, {casier}}};
    const struct {
        const char *nom;
        Local::LocalProduit produit;
        Catalogue::ConditionnementsParProduit conditionnements;
        Mode mode;
        QStringList niveaux;
    } cas[] = {
        {"unité et casier", biere, avecCasier, Mode::parNiveau, {u"Bouteille"_s, u"Casier"_s}},
        {"sans emballage", biere, {}, Mode::direct, {}},
        {"sans unité de base", sansUnite, avecCasier, Mode::direct, {}},
        {"un emballage d'une seule unité : le niveau de base seul", biere, {{biere.id, {unitaire}}}, Mode::parNiveau,
         {u"Bouteille"_s}},
        {"vendu par numéro, même avec des niveaux", serie, avecCasier, Mode::parSerie, {}},
    };
    for (const auto &c : cas) {
        const AjoutProduit ajout = ajoutDuProduit(c.produit, c.conditionnements);
        EXPECT_EQ(ajout.mode, c.mode) << c.nom;
        EXPECT_EQ(noms(ajout.niveaux), c.niveaux) << c.nom;
    }
}

TEST(CodesDeCaisse, ProduitsNommesParUnTexte)
{
    auto produit = [](const char *id, const char *nom, std::optional<QString> code = std::nullopt) {
        Local::LocalProduit p;
        p.id = QString::fromUtf8(id);
        p.nom = QString::fromUtf8(nom);
        p.codeBarre = code;
        return p;
    };
    const Local::ListeProduits produits(std::vector<Local::LocalProduit>{
        produit("bissap", "Jus de bissap"), produit("gingembre", "Jus de gingembre"), produit("savon", "Savon", u"12345"_s),
        produit("riz", "Riz", u"ab77"_s)});
    // The text is searched inside the name and inside the barcode, whatever its case: 2345 finds
    // the code 12345, and AB77 finds ab77. The product itself is given when it is the single
    // match; JUS fits two, so the count is 2 and no product comes with it.
    const struct {
        QString texte;
        int nombre;
        QString seul;
    } cas[] = {
        {u"gingembre"_s, 1, u"gingembre"_s}, {u"JUS"_s, 2, QString()},  {u"2345"_s, 1, u"savon"_s},
        {u"AB77"_s, 1, u"riz"_s},            {u"pomme"_s, 0, QString()},
    };
    for (const auto &c : cas) {
        const ProduitsDuTexte t = produitsDuTexte(produits, c.texte);
        EXPECT_EQ(t.nombre, c.nombre) << c.texte.toStdString();
        EXPECT_EQ(t.seul ? t.seul->id : QString(), c.seul) << c.texte.toStdString();
    }

    // A text looks like a barcode when it has digits alone and enough of them: six pass and five
    // do not, and a single letter is enough to rule it out.
    for (const auto &[texte, code] : std::vector<std::pair<QString, bool>>{
             {u"123456"_s, true}, {u"12345"_s, false}, {u"1234567890123"_s, true}, {u"12345a"_s, false}, {u""_s, false}})
        EXPECT_EQ(ressembleACodeBarre(texte), code) << texte.toStdString();
}
