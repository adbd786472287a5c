// The lines of a receipt and their two small formats.
#include "caisse_fixture.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

// Checks what a receipt shows, from single prices and percentages up to the lines built from a
// cart. A cart line gives one receipt line, and a bundle whose price differs from the sum of its
// lines adds one for the difference, so that the printed amounts lead to the price charged. Both
// formats reappear inside the detail text of those lines.
TEST(FormatsDuTicket, UnitPricesShowCentsOnlyWhenThereAreAndPercentsOneDecimal)
{
    // Rounding comes before the choice to show cents: 999.999 becomes 1000.00 and loses them.
    // 1.005 is held slightly below its written value in a double and must still give 1,01.
    const std::vector<std::pair<double, QString>> prix = {
        {1500, u"1 500 F"_s},       {1234.5, u"1 234,50 F"_s}, {0.05, u"0,05 F"_s},    {-12.5, u"-12,50 F"_s},
        {999.999, u"1 000 F"_s},    {333.33, u"333,33 F"_s},   {1.005, u"1,01 F"_s},   {0, u"0 F"_s},
        {-1500, u"-1 500 F"_s},     {1234567.08, u"1 234 567,08 F"_s},
    };
    for (const auto &[montant, attendu] : prix)
        EXPECT_EQ(formatPrixUnitaire(montant), attendu) << montant;

    // The same rule with one decimal: 12.96 rounds to 13.0, printed as 13, and the exact half
    // 12.25 goes up to 12,3.
    const std::vector<std::pair<double, QString>> pourcents = {
        {12.5, u"12,5"_s}, {10, u"10"_s}, {12.96, u"13"_s}, {0.04, u"0"_s}, {12.34, u"12,3"_s}, {12.25, u"12,3"_s}, {100, u"100"_s},
    };
    for (const auto &[valeur, attendu] : pourcents)
        EXPECT_EQ(formatPourcent(valeur), attendu) << valeur;
}

TEST(LignesDuTicket, DetailsAmountsAndBundleDifferences)
{
    // 1000 less 10 % is 900, and 2 x 900 is 1800: the factor of 12 is carried along but does not
    // multiply the amount.
    PanierItem sac = simple("riz", 1000, 2, 10);
    sac.nom = u"Riz (Sac)"_s;
    sac.conditionnementNom = u"Sac"_s;
    sac.facteur = 12;
    sac.unite = u"kg"_s;
    const auto vues = lignesDuTicket(QList<PanierItem>{sac, simple("b", 333.33, 3), simple("c", 500, 1, 12.34)});
    ASSERT_EQ(vues.size(), 3u);
    EXPECT_EQ(vues[0], (LigneTicketVue{.libelle = u"Riz (Sac)"_s, .conditionnementNom = u"Sac"_s, .facteur = 12,
                                       .unite = u"kg"_s, .quantite = 2, .prixUnitaire = 900,
                                       .detail = u"2 x 900 F  (-10 %)"_s, .montant = 1800}));
    EXPECT_EQ(vues[1].detail, u"3 x 333,33 F"_s);
    EXPECT_DOUBLE_EQ(vues[1].montant, 999.99);
    // The price uses the full 12.34 %, so 500 gives 438.30, while the printed percentage is
    // rounded.
    EXPECT_EQ(vues[2].detail, u"1 x 438,30 F  (-12,3 %)"_s);

    // A difference line has no quantity, which is how this helper tells it from a product line.
    const auto difference = [](const QList<PanierItem> &panier) {
        std::vector<LigneTicketVue> lignes;
        for (const auto &v : lignesDuTicket(panier)) {
            if (!v.quantite)
                lignes.push_back(v);
        }
        return lignes;
    };
    // Below the sum of its lines, after its last line.
    const QList<PanierItem> promo = {dansLot(simple("a", 1500, 2), "P", 3500), dansLot(simple("b", 1000), "P", 3500)};
    const auto vuesPromo = lignesDuTicket(promo);
    ASSERT_EQ(vuesPromo.size(), 3u);
    EXPECT_EQ(vuesPromo[2], (LigneTicketVue{.libelle = u"Prix groupé « Promo »"_s, .facteur = 1,
                                            .detail = u"Le tout pour 3 500 F"_s, .montant = -500, .negatif = true}));
    // Above it: positive; within a franc, equal, or without a bundle price: nothing.
    const auto dessus = difference({dansLot(simple("a", 1000), "P", 1200, "  "), dansLot(simple("b", 100), "P", 1200, "  ")});
    // 1000 + 100 sold for 1200 gives +100, and a blank bundle name leaves the quotation marks out.
    ASSERT_EQ(dessus.size(), 1u);
    EXPECT_EQ(dessus[0].libelle, u"Prix groupé"_s);
    EXPECT_EQ(dessus[0].montant, 100);
    EXPECT_FALSE(dessus[0].negatif);
    // 999.5 + 0.1 is 0.4 short of 1000, too little to print.
    EXPECT_TRUE(difference({dansLot(simple("a", 999.5), "P", 1000), dansLot(simple("b", 0.1), "P", 1000)}).empty());
    EXPECT_TRUE(difference({dansLot(simple("a", 500), "P", 1000), dansLot(simple("b", 500), "P", 1000)}).empty());
    EXPECT_TRUE(difference({dansLot(simple("a", 500), "P", std::nullopt), dansLot(simple("b", 500), "P", std::nullopt)}).empty());

    // Interleaved bundles: each difference after its own last line.
    const QList<PanierItem> entrelaces = {dansLot(simple("a", 1000), "X", 1500, "X"), dansLot(simple("b", 1000), "Y", 1800, "Y"),
                                          dansLot(simple("c", 1000), "X", 1500, "X"), simple("d", 50),
                                          dansLot(simple("e", 1000), "Y", 1800, "Y")};
    // X closes at c and Y at e, so d, which is in no bundle, falls between the two differences.
    QStringList libelles;
    for (const auto &v : lignesDuTicket(entrelaces))
        libelles << v.libelle;
    EXPECT_EQ(libelles, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"Prix groupé « X »"_s, u"d"_s, u"e"_s, u"Prix groupé « Y »"_s}));
}
