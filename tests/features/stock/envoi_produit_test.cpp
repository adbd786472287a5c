// What the product form sends: a retail creation in single units, a first retail set-up counted in
// cartons or in pieces, retail switched off, a plain product.
#include "features/stock/envoi_produit.h"
#include "support/fake_uuid_source.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Kovalu::Catalogue;
using namespace Qt::StringLiterals;

namespace {

// Switches retail on, then fills the level at index 0 as a pack of 12 with its own price (550 by
// default). That level has to exist before its fields are written, so allumer comes first.
void cartonDe12(SaisieDetail &detail, const QString &prixPiece = u"550"_s)
{
    detail.allumer(true);
    detail.niveaux()[0]->contenu->setText(u"12"_s);
    detail.niveaux()[0]->prix->setText(prixPiece);
}

// A stored product whose stock, alert and prices are still per carton. No unit is set here, so a
// unit found in a result comes from the retail entry.
Local::LocalProduit existant()
{
    Local::LocalProduit p;
    p.id = u"p1"_s;
    p.nom = u"Biscuits"_s;
    p.stockActuel = 4;
    p.stockAlerte = 2;
    p.prixAchatMoyen = 5000;
    p.prixVenteSuggere = 6000;
    p.codeBarre = u"111"_s;
    return p;
}

TEST(EnvoiProduit, RetailCreationIsCountedAndPricedInSingleUnits)
{
    SaisieDetail detail;
    cartonDe12(detail);
    const SaisieProduit saisie{.nom = u" Biscuits "_s, .achat = u"5000"_s, .vente = u"6000"_s, .stock = u"3"_s,
                               .alerte = u"5"_s, .codeBarre = u" 6001 "_s, .achatInitial = u""_s, .alerteInitial = u"5"_s};
    Testing::FakeUuidSource uuids;
    // Passing std::nullopt as the existing product makes this a creation, so the typed stock, cost
    // and price are read per carton and converted.
    const ValeursEnvoi v = valeursEnvoi(saisie, std::nullopt, detail, uuids);
    EXPECT_EQ(v.nom, u"Biscuits"_s);
    // 3 cartons of 12 give 36 pieces.
    EXPECT_EQ(v.stock, 36);
    // 5000 / 12 is 416.666…, sent rounded to two decimals. EXPECT_EQ compares doubles exactly, so
    // a change in the rounding shows up here.
    EXPECT_EQ(v.prixAchat, 416.67);
    // The level's price becomes the product's price, while the typed 6000 moves to the carton
    // below.
    EXPECT_EQ(v.prixVente, 550);
    EXPECT_EQ(v.unite, u"pièce"_s);
    EXPECT_EQ(v.codeBarre, std::nullopt) << "the typed code belongs to the carton";
    // The amounts are already in pieces and there is no earlier stock to convert, so no factor
    // goes out.
    EXPECT_EQ(v.facteurConversion, std::nullopt);
    ASSERT_TRUE(v.emballages);
    ASSERT_EQ(v.emballages->size(), 1);
    EXPECT_EQ(v.emballages->at(0).nom, u"Carton"_s);
    EXPECT_EQ(v.emballages->at(0).facteur, 12);
    EXPECT_EQ(v.emballages->at(0).prixVente, 6000);
    EXPECT_EQ(v.emballages->at(0).codeBarre, u"6001"_s);
    const OptionsProduit options = optionsCreation(v, saisie, std::nullopt);
    EXPECT_EQ(options.unite, u"pièce"_s);
    EXPECT_EQ(options.emballages.size(), 1);
}

TEST(EnvoiProduit, FirstRetailSetUpOfAnExistingProduct)
{
    // One row per set-up: how the existing stock is counted, the alert and cost texts, then the
    // values expected to be sent.
    struct Cas {
        const char *quoi;
        bool enCartons;
        QString alerte;
        QString achat;
        std::optional<int> facteur;
        qint64 alerteEnvoyee;
        std::optional<double> achatEnvoye;
    };
    // Counted in cartons, an untouched alert of 2 is converted to 2 × 12 = 24, but a typed 30 is
    // taken as pieces and stays 30. A new cost of 6000 goes out as 6000 / 12 = 500. Counted in
    // pieces, nothing is multiplied and the alert stays 2.
    const std::vector<Cas> cas{
        {"cartons, alert untouched", true, u"2"_s, u"5000"_s, 12, 24, std::nullopt},
        {"cartons, alert typed", true, u"30"_s, u"5000"_s, 12, 30, std::nullopt},
        {"cartons, new cost", true, u"2"_s, u"6000"_s, 12, 24, 500},
        {"pieces", false, u"2"_s, u"5000"_s, std::nullopt, 2, std::nullopt},
    };
    for (const Cas &c : cas) {
        SaisieDetail detail;
        cartonDe12(detail);
        // True means the stock already held is counted in cartons, false in pieces. This choice
        // decides whether a conversion factor is sent.
        detail.choisirStockEnHaut(c.enCartons);
        // The initial texts stay the same in every row. A row that differs from them counts as
        // typed by the user, and a cost equal to its initial text is left out of the result.
        const SaisieProduit saisie{.nom = u"Biscuits"_s, .achat = c.achat, .vente = u"6000"_s, .alerte = c.alerte,
                                   .achatInitial = u"5000"_s, .alerteInitial = u"2"_s};
        Testing::FakeUuidSource uuids;
        const ValeursEnvoi v = valeursEnvoi(saisie, existant(), detail, uuids);
        EXPECT_EQ(v.facteurConversion, c.facteur) << c.quoi;
        EXPECT_EQ(v.alerte, c.alerteEnvoyee) << c.quoi;
        EXPECT_EQ(v.prixAchat, c.achatEnvoye) << c.quoi;
        // The factor, unit and packaging must also survive the step from form values to the
        // modification.
        const ModificationProduit m = modification(v, saisie, existant(), std::nullopt);
        EXPECT_EQ(m.facteurConversion, c.facteur);
        EXPECT_EQ(m.unite, u"pièce"_s);
        ASSERT_TRUE(m.emballages);
        EXPECT_EQ(m.emballages->size(), 1);
    }
}

TEST(EnvoiProduit, RetailOffRemovesLoadedPackagingsAndPlainProductsKeepTheirCode)
{
    Local::LocalProduit produit = existant();
    produit.unite = u"pièce"_s;
    const std::vector<Local::LocalConditionnement> conds{
        {.id = u"c1"_s, .boutiqueId = u"b1"_s, .produitId = u"p1"_s, .nom = u"Carton"_s, .facteur = 12, .prixVente = 6000,
         .prixGrossiste = std::nullopt, .prixRevendeur = std::nullopt, .codeBarre = std::nullopt}};
    SaisieDetail detail;
    // Loading a product that already has a packaging must succeed, otherwise switching retail off
    // below would have nothing to remove.
    ASSERT_TRUE(detail.charger(produit, conds));
    detail.allumer(false);
    const SaisieProduit saisie{.nom = u"Biscuits"_s, .achat = u"400"_s, .vente = u"550"_s, .alerte = u"2"_s,
                               .codeBarre = u"111"_s};
    Testing::FakeUuidSource uuids;
    const ValeursEnvoi v = valeursEnvoi(saisie, produit, detail, uuids);
    // An engaged but empty list asks for the packagings to be removed. It differs from
    // std::nullopt, which a product that never had retail gives further down.
    ASSERT_TRUE(v.emballages);
    EXPECT_TRUE(v.emballages->isEmpty());
    // With retail off the cost is no longer divided by 12, and the typed code goes back to the
    // product itself.
    EXPECT_EQ(v.prixAchat, 400);
    EXPECT_EQ(v.codeBarre, u"111"_s);

    SaisieDetail jamais;
    const ValeursEnvoi simple = valeursEnvoi(saisie, existant(), jamais, uuids);
    EXPECT_EQ(simple.emballages, std::nullopt);
    EXPECT_EQ(simple.alerte, 2);

    // Serial numbers or an uncounted stock: the retail entry does not apply.
    SaisieDetail allume;
    cartonDe12(allume);
    SaisieProduit telephone = saisie;
    telephone.gereParSerie = true;
    // The retail entry is switched on and filled, yet serial tracking takes precedence over it.
    EXPECT_FALSE(valeursEnvoi(telephone, std::nullopt, allume, uuids).detail);
    SaisieProduit vide{.alerte = u""_s};
    EXPECT_EQ(valeursEnvoi(vide, std::nullopt, jamais, uuids).alerte, 5);
}

TEST(EnvoiProduit, AmountsAsEntryText)
{
    EXPECT_EQ(montantEntier(std::nullopt), u""_s);
    EXPECT_EQ(montantEntier(0), u""_s);
    EXPECT_EQ(montantEntier(1500.0), u"1500"_s);
    // Decimals are kept when there are some, whereas 1500.0 above loses its fraction.
    EXPECT_EQ(montantEntier(1250.5), u"1250.5"_s);
}

} // namespace
