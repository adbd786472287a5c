// A server list asked for before a local write lands without undoing it: the rows written after
// the mark keep their content, the others take the server's. Also the small reads the features
// ask for by name (sales by day, an account by telephone, a row by its key).
#include "base_locale.h"

#include "data/local/catalogue_operations.h"
#include "data/local/tables.h"
#include "data/local/tiers_operations.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

// The shop that the marks, the lists and the reads share; rows of b2 are written only to check
// that they are left out.
const QString kBoutique = u"b1"_qs;

// Takes the Requetes as a parameter because each case of the first test runs on a base of its own,
// not on the fixture's.
std::optional<LocalProduit> produitDe(Requetes &r, const QString &id)
{
    return OperationsCatalogue::getProduit(r, id);
}

// Keeps only the factors, enough to tell which set of packagings is in place: 12 from the start,
// 24 from the server or 50 from the local write.
std::vector<qint64> facteurs(Requetes &r, const QString &produitId)
{
    std::vector<qint64> liste;
    for (const auto &n : OperationsCatalogue::getConditionnementsDuProduit(r, produitId))
        liste.push_back(n.facteur);
    return liste;
}

// The row builders and categorieDe are static so that the lambdas of the case table, which capture
// nothing, can call them. The other reads go to the fixture's own base, which the first test
// leaves aside for one base per case.
class TirageApresEcrituresTest : public testing::Test {
protected:
    TirageApresEcrituresTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    // The product is marked as already synchronised, so when it survives a server list it is
    // thanks to the mark and not to a waiting state.
    static LocalProduitsCompanion produit(const QString &id, const QString &nom, qint64 stock)
    {
        auto p = LocalProduitsCompanion::insert(id, kBoutique, nom);
        p.stockActuel = stock;
        p.synced = true;
        return p;
    }
    // The id is passed a second time as the label, which the tests do not look at.
    static LocalConditionnementsCompanion niveau(const QString &id, const QString &produitId, qint64 facteur)
    {
        return LocalConditionnementsCompanion::insert(id, kBoutique, produitId, id, facteur);
    }
    std::optional<LocalProduit> lu(const QString &id) { return OperationsCatalogue::getProduit(base.r(), id); }
    std::optional<LocalCategory> categorie(const QString &id) { return categorieDe(base.r(), id); }

    // Searches the shop's list for the id and returns nothing when it is missing, which is how a
    // deleted category would show.
    static std::optional<LocalCategory> categorieDe(Requetes &r, const QString &id)
    {
        for (auto &c : OperationsCatalogue::getCategoriesByBoutique(r, kBoutique))
            if (c.id == id)
                return c;
        return std::nullopt;
    }

    TempDir dossier;
    BaseLocale base;
};

// Each row: a write made between the mark and the application, and what the device must hold
// after the server's list (read before that write) has landed.
TEST_F(TirageApresEcrituresTest, UneEcritureFaiteApresLaMarqueResteEnPlace)
{
    // The write and the check both receive the Requetes of the case, so that a row carries its
    // whole scenario and the loop stays the same for all of them.
    struct Cas {
        const char *nom;
        std::function<void(Requetes &)> ecriture;
        std::function<void(Requetes &)> verifier;
    };
    const std::vector<Cas> cas{
        {"a product edited here keeps its edit",
         [](Requetes &r) { r.upsertProduit(produit(u"riz"_qs, u"Riz parfumé"_qs, 7)); },
         [](Requetes &r) {
             // The list gives riz another name and a stock of 20; the local name and the stock of
             // 7 must both remain, as the row is kept whole and not column by column.
             EXPECT_EQ(produitDe(r, u"riz"_qs)->nom, u"Riz parfumé"_qs);
             EXPECT_EQ(produitDe(r, u"riz"_qs)->stockActuel, 7);
             EXPECT_EQ(produitDe(r, u"huile"_qs)->nom, u"Huile du serveur"_qs) << "the other rows take the server's";
         }},
        {"a product created here is not deleted for missing from the list",
         [](Requetes &r) { r.upsertProduit(produit(u"sucre"_qs, u"Sucre"_qs, 3)); },
         [](Requetes &r) { EXPECT_TRUE(produitDe(r, u"sucre"_qs)); }},
        {"a product deleted here is not brought back",
         [](Requetes &r) { r.supprimerLigne(Tables::localProduits(), u"huile"_qs); },
         [](Requetes &r) {
             // A deletion counts as a write after the mark, though no row is left to show it:
             // without a trace of it, the list would insert huile again.
             EXPECT_FALSE(produitDe(r, u"huile"_qs));
             EXPECT_EQ(produitDe(r, u"riz"_qs)->nom, u"Riz du serveur"_qs);
         }},
        {"packagings replaced here stay",
         [](Requetes &r) { OperationsCatalogue::remplacerConditionnements(r, u"riz"_qs, {niveau(u"sac"_qs, u"riz"_qs, 50)}); },
         [](Requetes &r) {
             // Only the local 50 remains: the 24 of the list is neither added to it nor put in its
             // place.
             EXPECT_EQ(facteurs(r, u"riz"_qs), std::vector<qint64>{50});
             EXPECT_EQ(produitDe(r, u"riz"_qs)->nom, u"Riz"_qs) << "a product whose packagings changed keeps its row too";
             // huile had no packaging before, so this 12 comes from the server's list, which still
             // lands for the products not touched.
             EXPECT_EQ(facteurs(r, u"huile"_qs), std::vector<qint64>{12});
         }},
        {"a category renamed here keeps its name",
         [](Requetes &r) {
             OperationsCatalogue::upsertAllCategories(r, {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Épicerie fine"_qs)});
         },
         [](Requetes &r) {
             EXPECT_EQ(categorieDe(r, u"c1"_qs)->nom, u"Épicerie fine"_qs);
             // Renaming a category protects that category alone; the product still takes the
             // server's name.
             EXPECT_EQ(produitDe(r, u"riz"_qs)->nom, u"Riz du serveur"_qs);
         }},
        {"a category created here is not deleted",
         [](Requetes &r) {
             OperationsCatalogue::upsertAllCategories(r, {LocalCategoriesCompanion::insert(u"c9"_qs, kBoutique, u"Frais"_qs)});
         },
         [](Requetes &r) { EXPECT_TRUE(categorieDe(r, u"c9"_qs)); }},
        {"no write: the server's list lands whole",
         [](Requetes &) {},
         [](Requetes &r) {
             // The reference case: it proves that the list does overwrite rows, without which the
             // other cases could pass with nothing applied. The stock goes from 10 to 20 and the
             // packaging of 12 gives way to the one of 24.
             EXPECT_EQ(produitDe(r, u"riz"_qs)->nom, u"Riz du serveur"_qs);
             EXPECT_EQ(produitDe(r, u"riz"_qs)->stockActuel, 20);
             EXPECT_EQ(facteurs(r, u"riz"_qs), std::vector<qint64>{24});
             EXPECT_EQ(categorieDe(r, u"c1"_qs)->nom, u"Épicerie"_qs);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh file for each case, so that a write or a deletion cannot carry over into the
        // next one.
        TempDir dossierDuCas;
        BaseLocale b(dossierDuCas.filePath(u"kovalu.db"_qs));
        Requetes &r = b.r();
        r.upsertProduit(produit(u"riz"_qs, u"Riz"_qs, 10));
        r.upsertProduit(produit(u"huile"_qs, u"Huile"_qs, 5));
        OperationsCatalogue::remplacerConditionnements(r, u"riz"_qs, {niveau(u"carton"_qs, u"riz"_qs, 12)});
        OperationsCatalogue::upsertAllCategories(r, {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Riz"_qs)});

        // The mark has to come after the starting rows and before the case's write. Taken earlier,
        // it would make the starting rows look like recent edits, and the server's values would be
        // held back.
        const auto marque = OperationsCatalogue::marquerCatalogue(r, kBoutique);
        c.ecriture(r);
        // The list has neither sucre nor c9, so the cases that create them also test the removal
        // of rows missing from it.
        OperationsCatalogue::appliquerCatalogueServeur(
            r, kBoutique, {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Épicerie"_qs)},
            {niveau(u"balle"_qs, u"riz"_qs, 24), niveau(u"pack"_qs, u"huile"_qs, 12)},
            {produit(u"riz"_qs, u"Riz du serveur"_qs, 20), produit(u"huile"_qs, u"Huile du serveur"_qs, 8)}, marque);
        c.verifier(r);
    }
}

// The same rule when only categories are received: c1, renamed after the mark, keeps Jus; c2,
// written before it, becomes Hygiène; c3, unknown here, is added.
TEST_F(TirageApresEcrituresTest, LesRayonsDuServeurLaissentCeuxEcritsDepuisLaMarque)
{
    OperationsCatalogue::upsertAllCategories(base.r(), {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Boissons"_qs),
                                                        LocalCategoriesCompanion::insert(u"c2"_qs, kBoutique, u"Savons"_qs)});
    const auto marque = OperationsCatalogue::marquerCatalogue(base.r(), kBoutique);
    OperationsCatalogue::upsertAllCategories(base.r(), {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Jus"_qs)});
    OperationsCatalogue::appliquerCategoriesServeur(base.r(), kBoutique,
                                                    {LocalCategoriesCompanion::insert(u"c1"_qs, kBoutique, u"Sodas"_qs),
                                                     LocalCategoriesCompanion::insert(u"c2"_qs, kBoutique, u"Hygiène"_qs),
                                                     LocalCategoriesCompanion::insert(u"c3"_qs, kBoutique, u"Frais"_qs)},
                                                    marque);
    EXPECT_EQ(categorie(u"c1"_qs)->nom, u"Jus"_qs);
    EXPECT_EQ(categorie(u"c2"_qs)->nom, u"Hygiène"_qs);
    EXPECT_EQ(categorie(u"c3"_qs)->nom, u"Frais"_qs);
}

// The starting instant is included: the sale made exactly then counts, the one a second earlier
// does not. The first day has 2 + 3 + 1 = 6 articles in 2 sales, the next has 4 in 1, and the 9
// sold in b2 appear nowhere.
TEST_F(TirageApresEcrituresTest, LesVentesParJourComptentDepuisLaDateDansLaBoutique)
{
    // Built in local time, like the day keys read below, so the expected days do not depend on the
    // time zone of the machine.
    const QDateTime depuis(QDate(2026, 3, 1), QTime(0, 0));
    auto vendre = [&](const QString &id, const QString &boutique, const QDateTime &date, std::vector<qint64> quantites) {
        auto v = LocalVentesCompanion::insert(id, boutique, u"ESPECES"_qs);
        v.dateVente = date;
        std::vector<LocalLignesVenteCompanion> lignes;
        for (const qint64 q : quantites) {
            auto l = LocalLignesVenteCompanion::insert(QString(), 500);
            l.quantite = q;
            lignes.push_back(l);
        }
        base.r().enregistrerVente(v, lignes);
    };
    vendre(u"avant"_qs, kBoutique, depuis.addSecs(-1), {5});
    vendre(u"pile"_qs, kBoutique, depuis, {2, 3});
    vendre(u"memeJour"_qs, kBoutique, depuis.addSecs(3600), {1});
    vendre(u"lendemain"_qs, kBoutique, depuis.addDays(1), {4});
    vendre(u"ailleurs"_qs, u"b2"_qs, depuis.addSecs(60), {9});

    const auto jours = base.r().ventesParJour(kBoutique, depuis);
    const QDate premier = depuis.toLocalTime().date();
    // Exactly two entries: the day before has no entry at all, since its only sale falls outside
    // the period.
    ASSERT_EQ(jours.size(), 2);
    EXPECT_EQ(jours.value(premier), (VentesDuJour{.articles = 6, .ventes = 2})) << "from the instant itself, this shop only";
    EXPECT_EQ(jours.value(premier.addDays(1)), (VentesDuJour{.articles = 4, .ventes = 1}));
    // A shop without sales gives an empty result, not days filled with zeros.
    EXPECT_TRUE(base.r().ventesParJour(u"b3"_qs, depuis).isEmpty());
}

// Shop, type and telephone must all match; each row expecting nothing breaks just one of the
// three.
TEST_F(TirageApresEcrituresTest, UnCompteSeRetrouveParSonTelephoneDansSaBoutiqueEtSonType)
{
    auto compte = [&](const QString &id, const QString &boutique, const QString &type, const QString &telephone) {
        auto c = LocalTiersCompanion::insert(id, boutique, id, type);
        c.telephone = telephone;
        OperationsTiers::upsertTier(base.r(), c);
    };
    compte(u"client"_qs, kBoutique, u"CLIENT"_qs, u"770000001"_qs);
    compte(u"fournisseur"_qs, kBoutique, u"FOURNISSEUR"_qs, u"770000002"_qs);
    compte(u"autreBoutique"_qs, u"b2"_qs, u"CLIENT"_qs, u"770000003"_qs);
    // The last number, 77000000, is the beginning of all three stored ones, so a search by prefix
    // or by part would wrongly find an account.
    struct Cas {
        QString boutique, type, telephone;
        std::optional<QString> attendu;
    };
    const std::vector<Cas> cas{
        {kBoutique, u"CLIENT"_qs, u"770000001"_qs, u"client"_qs},
        {kBoutique, u"CLIENT"_qs, u"770000002"_qs, std::nullopt},   // a supplier's number
        {kBoutique, u"CLIENT"_qs, u"770000003"_qs, std::nullopt},   // another shop's customer
        {kBoutique, u"FOURNISSEUR"_qs, u"770000002"_qs, u"fournisseur"_qs},
        {kBoutique, u"CLIENT"_qs, u"77000000"_qs, std::nullopt},    // the exact number only
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE((c.telephone + u' ' + c.type).toStdString());
        const auto trouve = OperationsTiers::getTierParTelephone(base.r(), c.boutique, c.type, c.telephone);
        // Comparing optional ids lets one line check both an account found and none found.
        EXPECT_EQ(trouve ? std::optional(trouve->id) : std::nullopt, c.attendu);
    }
}

// The update and the deletion are given only a table and a key, and return how many rows they
// changed; the second product is there to show that its neighbour is left alone.
TEST_F(TirageApresEcrituresTest, UneLigneSeDesigneParSaCleSeule)
{
    base.r().upsertProduit(produit(u"riz"_qs, u"Riz"_qs, 10));
    base.r().upsertProduit(produit(u"huile"_qs, u"Huile"_qs, 5));
    // Only the name is set, and colonnes() supplies the values to write.
    LocalProduitsCompanion c;
    c.nom = u"Riz long"_qs;
    EXPECT_EQ(base.r().mettreAJourLigne(Tables::localProduits(), c.colonnes(), u"riz"_qs), 1);
    // An unknown key changes 0 rows and raises no error, so a caller has to look at the count to
    // notice it.
    EXPECT_EQ(base.r().mettreAJourLigne(Tables::localProduits(), c.colonnes(), u"absent"_qs), 0);
    EXPECT_EQ(lu(u"riz"_qs)->nom, u"Riz long"_qs);
    EXPECT_EQ(lu(u"huile"_qs)->nom, u"Huile"_qs);
    // The last reads confirm that the deletion took huile and left riz.
    EXPECT_EQ(base.r().supprimerLigne(Tables::localProduits(), u"huile"_qs), 1);
    EXPECT_FALSE(lu(u"huile"_qs));
    EXPECT_TRUE(lu(u"riz"_qs));
}

} // namespace
