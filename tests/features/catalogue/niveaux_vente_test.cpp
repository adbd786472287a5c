// Sale levels of a product, packaging barcodes and quantities in readable French.
#include "features/catalogue/niveaux_vente.h"
#include "features/catalogue/catalogue.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Catalogue;
using namespace Qt::StringLiterals;

namespace {

Local::LocalProduit produit(const QString &id, std::optional<QString> unite = u"pièce"_s)
{
    Local::LocalProduit p;
    p.id = id;
    p.boutiqueId = u"b1"_s;
    p.nom = u"Eau "_s + id;
    p.prixVenteSuggere = 100;
    p.prixGrossiste = 90;
    p.unite = std::move(unite);
    return p;
}

// Prices follow the factor so that expected values can be worked out: factor 24 gives 24 × 95 =
// 2280 and 24 × 80 = 1920 for resellers. No wholesale price is set.
Local::LocalConditionnement conditionnement(const QString &id, const QString &produitId, qint64 facteur,
                                            std::optional<QString> code = std::nullopt)
{
    Local::LocalConditionnement c;
    c.id = id;
    c.boutiqueId = u"b1"_s;
    c.produitId = produitId;
    c.nom = u"Pack "_s + id;
    c.facteur = facteur;
    c.prixVente = double(facteur) * 95;
    c.prixRevendeur = double(facteur) * 80;
    c.codeBarre = std::move(code);
    return c;
}

// Reduces the levels to their factors, so that one comparison checks both which levels are present
// and their order.
std::vector<int> facteurs(const std::vector<NiveauVente> &niveaux)
{
    std::vector<int> liste;
    for (const auto &n : niveaux)
        liste.push_back(n.facteur);
    return liste;
}

} // namespace

TEST(NiveauxDeVente, BaseUnitFirstThenPackagingsByFactorSkippingFactorOne)
{
    // Stored as 24, 1, 6, so the expected 1, 6, 24 can only come from sorting. The leading 1 is
    // the product's own unit, not the packaging c1.
    const auto p = produit(u"p1"_s);
    const std::vector<Local::LocalConditionnement> stockes = {conditionnement(u"c24"_s, u"p1"_s, 24),
                                                              conditionnement(u"c1"_s, u"p1"_s, 1),
                                                              conditionnement(u"c6"_s, u"p1"_s, 6)};
    const auto niveaux = niveauxDeVente(p, stockes);
    EXPECT_EQ(facteurs(niveaux), (std::vector<int>{1, 6, 24}));
    // The base level is built from the product itself: its unit is the name, and it has no id,
    // which tells it from a packaging.
    EXPECT_EQ(niveaux[0], (NiveauVente{.nom = u"pièce"_s, .facteur = 1, .prix = 100, .prixGrossiste = 90}));
    EXPECT_EQ(niveaux[2], (NiveauVente{.id = u"c24"_s, .nom = u"Pack c24"_s, .facteur = 24, .prix = 2280,
                                       .prixRevendeur = 1920}));
    // A price that the level lacks stays absent: the packaging has no wholesale price and does not
    // borrow the product's 90.
    EXPECT_EQ(niveaux[2].prixArticle(), (PrixArticle{2280, std::nullopt, 1920}));
    EXPECT_EQ(prixDuProduit(p), (PrixArticle{100, 90, std::nullopt}));

    // Only a factor-1 packaging: sold by retail, but the base level alone.
    const std::vector<Local::LocalConditionnement> seul = {conditionnement(u"c1"_s, u"p1"_s, 1)};
    // The two functions answer different questions: any packaging makes the product sold by
    // retail, even one that adds no level of its own.
    EXPECT_TRUE(vendAuDetail(p, seul));
    EXPECT_EQ(facteurs(niveauxDeVente(p, seul)), (std::vector<int>{1}));
    // A unit without packagings, or packagings without a unit: not sold by retail. A blank unit counts.
    EXPECT_FALSE(vendAuDetail(p, {}));
    EXPECT_TRUE(niveauxDeVente(p, {}).empty());
    EXPECT_FALSE(vendAuDetail(produit(u"p2"_s, std::nullopt), stockes));
    EXPECT_TRUE(niveauxDeVente(produit(u"p2"_s, std::nullopt), stockes).empty());
    EXPECT_TRUE(vendAuDetail(produit(u"p3"_s, u" "_s), stockes));
}

TEST(EmballageDuCode, MatchesTrimmedAnyCaseInProductOrder)
{
    // The order of this list decides which product wins when a code is shared. The third product
    // has no unit, so its packagings are out of reach.
    const std::vector<Local::LocalProduit> produits = {produit(u"p1"_s), produit(u"p2"_s),
                                                       produit(u"p3"_s, std::nullopt), produit(u"p4"_s)};
    ConditionnementsParProduit parProduit;
    // The stored code has spaces around it and small letters, while the scans below vary in both;
    // the match holds only if both sides are normalised.
    parProduit[u"p1"_s] = {conditionnement(u"c1"_s, u"p1"_s, 1, u"UNITE"_s), conditionnement(u"c12"_s, u"p1"_s, 12, u" abc12 "_s)};
    // The second packaging has no code: it is the one a blank scan could wrongly pick if an absent
    // code were treated as empty text.
    parProduit[u"p2"_s] = {conditionnement(u"c6"_s, u"p2"_s, 6, u"partage"_s), conditionnement(u"c7"_s, u"p2"_s, 7)};
    parProduit[u"p3"_s] = {conditionnement(u"c10"_s, u"p3"_s, 10, u"sansunite"_s)};
    // The code PARTAGE equals p2's partage once case is ignored, which creates the tie that
    // product order settles.
    parProduit[u"p4"_s] = {conditionnement(u"c4"_s, u"p4"_s, 4, u"unite"_s), conditionnement(u"c8"_s, u"p4"_s, 8, u"PARTAGE"_s)};

    struct Cas {
        const char *code;
        std::optional<std::pair<QString, QString>> attendu; // product, level
    };
    const std::vector<Cas> cas = {
        {"ABC12", std::pair(u"p1"_s, u"c12"_s)},
        {"  abc12\t", std::pair(u"p1"_s, u"c12"_s)},
        {"partage", std::pair(u"p2"_s, u"c6"_s)},  // first product in order wins
        {"unite", std::pair(u"p4"_s, u"c4"_s)},    // p1's factor-1 packaging is no level: the search goes on
        {"sansunite", std::nullopt},                // its product is not sold by retail
        {"", std::nullopt},
        {"   ", std::nullopt},                      // a blank scan never matches a packaging without code
        {"inconnu", std::nullopt},
    };
    for (const Cas &c : cas) {
        const auto trouve = emballageDuCode(QString::fromUtf8(c.code), produits, parProduit);
        if (!c.attendu) {
            EXPECT_FALSE(trouve.has_value()) << c.code;
            continue;
        }
        // Stops the test here when nothing was found, as the next lines read through the optional
        // and need a value.
        ASSERT_TRUE(trouve.has_value()) << c.code;
        EXPECT_EQ(trouve->produit.id, c.attendu->first) << c.code;
        EXPECT_EQ(trouve->niveau.id, c.attendu->second) << c.code;
    }
}
