// The money of a cart: subtotal, amount due, the largest-remainder spread and the sale lines.
#include "caisse_fixture.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRandomGenerator>

#include <cmath>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;

namespace {

// Checks how a cart becomes money: a bundle counts once at its own price, the discount leads to a
// whole amount due, and that amount is spread over the units so that the stored lines add up to
// it. The spread gives whole shares and hands the leftover francs to the largest remainders, a
// rule that the bundle and final-line tests rely on. Expected lines are written by hand and
// compared field by field. The last test builds random carts instead and checks the sum, the whole
// prices and the number of units.
struct Attendue {
    QString produitId;
    int quantite;
    double prix;
    std::optional<QString> lotId = std::nullopt;
    std::optional<QString> numeroSerie = std::nullopt;
};

// ASSERT_EQ needs a function returning void; on a size mismatch it leaves here before the loop can
// index out of range. Prices are compared exactly, which works because whole francs are exact in a
// double.
void comparer(const std::vector<LigneAEnregistrer> &obtenues, const std::vector<Attendue> &attendues)
{
    ASSERT_EQ(obtenues.size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(obtenues[i].produitId, attendues[i].produitId);
        EXPECT_EQ(obtenues[i].quantite, attendues[i].quantite);
        EXPECT_EQ(obtenues[i].prix, attendues[i].prix);
        EXPECT_EQ(obtenues[i].lotId, attendues[i].lotId);
        EXPECT_EQ(obtenues[i].numeroSerie, attendues[i].numeroSerie);
    }
}

double somme(const std::vector<LigneAEnregistrer> &lignes)
{
    double total = 0;
    for (const auto &l : lignes)
        total += l.prix * l.quantite;
    return total;
}

} // namespace

TEST(RepartirHamilton, LargestRemaindersFirstLowerPositionOnATie)
{
    // 2000 over three equal weights is 666.67 each: the whole parts make 1998 and the 2 francs
    // left go to the first two. Weights of 0 share equally, so 5 becomes 3 and 2. In the last case
    // a plain product, 4e12 x 9e12, would not fit in 64 bits.
    const std::vector<std::tuple<std::vector<qint64>, qint64, std::vector<qint64>>> cas = {
        {{1000, 1000, 1000}, 2000, {667, 667, 666}},
        {{250, 250, 250, 250}, 999, {250, 250, 250, 249}},
        {{1500, 1500, 1000}, 3500, {1313, 1312, 875}},
        {{0, 0}, 5, {3, 2}},
        {{0, 0, 0}, 7, {3, 2, 2}},
        {{10, 20, 30}, 0, {0, 0, 0}},
        {{0, 0}, 0, {0, 0}},
        {{42}, 999, {999}},
        {{1, 3}, 10, {3, 7}},        // remainders 2 and 2: the lower position takes the franc
        {{3, 1}, 10, {8, 2}},
        {std::vector<qint64>{}, 100, std::vector<qint64>{}},
        // Large amounts do not overflow on the way.
        {{4'000'000'000'000, 4'000'000'000'000}, 9'000'000'000'001, {4'500'000'000'001, 4'500'000'000'000}},
    };
    for (const auto &[poids, total, attendu] : cas) {
        const auto parts = repartirHamilton(poids, total);
        EXPECT_EQ(parts, attendu) << "total " << total;
    }
}

TEST(TotalPanier, CountsABundleOnceThenAppliesTheDiscount)
{
    EXPECT_EQ(sousTotalPanier({}), 0);
    // Line a is worth 3 x 900 = 2700. Bundle L spans three lines and adds its 250 once; the 400 of
    // e is not counted, as its bundle has no price.
    const QList<PanierItem> panier = {simple("a", 1000, 3, 10), dansLot(simple("b", 100), "L", 250),
                                      dansLot(simple("c", 100, 2), "L", 250), dansLot(simple("d", 100), "L", 250),
                                      dansLot(simple("e", 400), "M", std::nullopt)};
    EXPECT_DOUBLE_EQ(sousTotalPanier(panier), 2700 + 250) << "a bundle counts once, one without a price counts 0";
    // The cart's discount comes on top of the line's: 2700 less 5 % is 2565.
    EXPECT_EQ(totalPanier(QList<PanierItem>{simple("a", 1000, 3, 10)}, 5), 2565);
}

TEST(LireNombre, ReadsWhatAShopkeeperTypes)
{
    // Comma and point both mark decimals, and ordinary, narrow and no-break spaces are dropped.
    // inf and nan are refused, as either would spoil the sums it enters. A negative number is read
    // as such, so its sign is left to the caller.
    const std::vector<std::pair<QString, std::optional<double>>> cas = {
        {u"12,5"_s, 12.5},         {u"12.5"_s, 12.5},         {u" 1 000 "_s, 1000},   {u"1\u202F000"_s, 1000},
        {u"1\u00A0000,50"_s, 1000.5}, {u"0"_s, 0},             {u"-5"_s, -5},          {u""_s, std::nullopt},
        {u"   "_s, std::nullopt},  {u"abc"_s, std::nullopt},  {u"12a"_s, std::nullopt}, {u"1,2,3"_s, std::nullopt},
        {u"inf"_s, std::nullopt},  {u"nan"_s, std::nullopt},
    };
    for (const auto &[texte, attendu] : cas)
        EXPECT_EQ(lireNombre(texte), attendu) << texte.toStdString();
}

TEST(ResoudreLignesLot, SpreadsTheBundlePriceOverItsUnits)
{
    // Two of a product at 1500 and one of another at 1000, sold at 3500.
    const QList<PanierItem> lot = {dansLot(simple("p1", 1500, 2, 0, 900), "L", 3500), dansLot(simple("p2", 1000, 1, 0, 600), "L", 3500)};
    // Units weigh their own price: 3500 x 1500 / 4000 is 1312.5 for a p1 and 875 for p2. The odd
    // franc goes to the first p1, so the two units no longer share a price and need two lines.
    const auto resolues = resoudreLignesLot(lot, 3500);
    ASSERT_EQ(resolues.size(), 3u);
    EXPECT_EQ(resolues[0], (LigneResolue{.produitId = u"p1"_s, .quantite = 1, .prix = 1313, .prixAchat = 900}));
    EXPECT_EQ(resolues[1], (LigneResolue{.produitId = u"p1"_s, .quantite = 1, .prix = 1312, .prixAchat = 900}));
    EXPECT_EQ(resolues[2], (LigneResolue{.produitId = u"p2"_s, .quantite = 1, .prix = 875, .prixAchat = 600}));

    // Three units at 1000 for 2000: the extra francs go to the first two, which stay together.
    const auto trois = resoudreLignesLot(QList<PanierItem>{simple("p", 1000, 3)}, 2000);
    ASSERT_EQ(trois.size(), 2u);
    EXPECT_EQ(std::pair(trois[0].quantite, trois[0].prix), std::pair(2, 667.0));
    EXPECT_EQ(std::pair(trois[1].quantite, trois[1].prix), std::pair(1, 666.0));

    // Serial units stay one per line even at the same price; the line discount does not weigh.
    const QList<PanierItem> series = {avecSerie(simple("tel", 1000), "A"), avecSerie(simple("tel", 1000), "B"),
                                      simple("etui", 1000, 1, 50)};
    // Counting the 50 % discount of etui would give weights of 1000, 1000 and 500, and a price of
    // 600 for it; at full weight it gets 1000.
    const auto parSerie = resoudreLignesLot(series, 3000);
    ASSERT_EQ(parSerie.size(), 3u);
    EXPECT_EQ(parSerie[0].numeroSerie, u"A"_s);
    EXPECT_EQ(parSerie[1].numeroSerie, u"B"_s);
    EXPECT_EQ(parSerie[2].prix, 1000);
    EXPECT_TRUE(resoudreLignesLot({}, 500).empty());
}

TEST(LignesFinales, PlainLinesFirstThenBundlesSpreadToWholeFrancs)
{
    // Bundles and plain lines interleaved: plain lines first, bundles by first appearance.
    const QList<PanierItem> panier = {dansLot(simple("m", 500), "M", 800), simple("a", 300, 2), dansLot(simple("l", 250), "L", 400),
                                      dansLot(simple("m2", 500), "M", 800), simple("b", 100)};
    // M is met first, so both its lines come before L's: 800 over two equal weights is 400 each.
    comparer(lignesFinales(panier, 0),
             {{u"a"_s, 2, 300}, {u"b"_s, 1, 100}, {u"m"_s, 1, 400, u"M"_s}, {u"m2"_s, 1, 400, u"M"_s}, {u"l"_s, 1, 400, u"L"_s}});

    // Whole prices without a global discount pass through with their margins.
    const QList<PanierItem> entiers = {simple("a", 1000, 2, 10, 600), simple("b", 250, 4, 0, 100)};
    // The margin is that of the whole line: (900 - 600) x 2 and (250 - 100) x 4 both make 600.
    const auto inchangees = lignesFinales(entiers, 0);
    EXPECT_EQ(inchangees, construireLignesVente(entiers));
    EXPECT_EQ(inchangees[0].marge, 600);
    EXPECT_EQ(inchangees[1].marge, 600);

    // 999.5 is rounded up and its margin moves with it.
    const auto demi = lignesFinales(QList<PanierItem>{simple("a", 999.5, 1, 0, 500)}, 0);
    comparer(demi, {{u"a"_s, 1, 1000}});
    EXPECT_DOUBLE_EQ(demi[0].marge, 500);

    // 10 % on two units at 1500 and one at 999.5: 3999.5 → 3600 as 2 × 1350 and 900.
    const auto remise = lignesFinales(QList<PanierItem>{simple("a", 1500, 2), simple("b", 999.5)}, 10);
    comparer(remise, {{u"a"_s, 2, 1350}, {u"b"_s, 1, 900}});

    // 100 %: everything at 0, each line losing its cost.
    const auto offert = lignesFinales(QList<PanierItem>{simple("a", 1500, 2, 0, 700), dansLot(simple("c", 900, 1, 0, 400), "L", 800),
                                                        dansLot(simple("d", 100, 1, 0, 50), "L", 800)},
                                      100);
    comparer(offert, {{u"a"_s, 2, 0}, {u"c"_s, 1, 0, u"L"_s}, {u"d"_s, 1, 0, u"L"_s}});
    EXPECT_DOUBLE_EQ(offert[0].marge, -1400);
    EXPECT_DOUBLE_EQ(offert[1].marge, -400);

    // One line can split at two neighbouring prices: 3000 at 0.05 % is 2999.
    const auto partagee = lignesFinales(QList<PanierItem>{simple("a", 1000, 3)}, 0.05);
    // 2998.5 rounds up to 2999, one franc under 3 x 1000, so one unit gives it up.
    comparer(partagee, {{u"a"_s, 2, 1000}, {u"a"_s, 1, 999}});
}

TEST(LignesFinales, AnyCartSumsToTheAmountDueInWholeFrancs)
{
    // A fixed seed gives the same carts on each run, so a failing essai can be replayed.
    QRandomGenerator aleatoire(20240611);
    const auto prix = [&] {
        // The four shapes strain rounding differently: halves fall right on its edge, and most
        // thirds have no exact double.
        switch (aleatoire.bounded(4)) {
        case 0:
            return double(aleatoire.bounded(1, 20000));
        case 1:
            return aleatoire.bounded(1, 2000000) / 100.0; // centimes
        case 2:
            return aleatoire.bounded(1, 40) * 250.0 + 0.5;
        default:
            return aleatoire.bounded(1, 300) / 3.0; // thirds
        }
    };
    for (int essai = 0; essai < 2000; ++essai) {
        QList<PanierItem> panier;
        const int nombre = aleatoire.bounded(1, 9);
        for (int i = 0; i < nombre; ++i) {
            PanierItem l = simple(QByteArray::number(aleatoire.bounded(5)).constData(), prix(), aleatoire.bounded(1, 6),
                                  aleatoire.bounded(3) == 0 ? aleatoire.bounded(0, 1000) / 10.0 : 0.0, prix() / 2);
            if (aleatoire.bounded(6) == 0) {
                // A serial number stands for one unit, hence the quantity of 1 below. essai * 100
                // + i does not repeat, as i stays under 100.
                l = avecSerie(l, QByteArray::number(essai * 100 + i).constData());
                l.quantite = 1;
            }
            if (aleatoire.bounded(3) == 0)
                l = dansLot(l, aleatoire.bounded(2) ? "L1" : "L2", double(aleatoire.bounded(100, 50000)));
            panier << l;
        }
        // Every line of a bundle carries the price of the bundle's first line.
        QHash<QString, double> prixDesLots;
        for (auto &l : panier) {
            // value() gives the price already stored for the bundle, or this line's own if it is
            // the first, and insert() stores it again: 800 then 500 in L1 become 800 twice.
            if (l.lotId)
                l.lotPrixTotal = *prixDesLots.insert(*l.lotId, prixDesLots.value(*l.lotId, *l.lotPrixTotal));
        }
        // Goes up to 149.9, so discounts above 100 % are covered too.
        const double remise = aleatoire.bounded(3) == 0 ? 0 : aleatoire.bounded(0, 1500) / 10.0;

        const auto avant = construireLignesVente(panier);
        const auto finales = lignesFinales(panier, remise);
        SCOPED_TRACE(essai);
        // The expected total comes from the lines before the cart's discount, and so does not
        // depend on the spread.
        ASSERT_DOUBLE_EQ(somme(finales), double(totalApresRemise(somme(avant), remise)));
        // Units before are added and units after taken off: a lost unit would leave a positive
        // rest, a doubled one a negative rest.
        int unites = 0;
        for (const auto &l : avant)
            unites += l.quantite;
        for (const auto &l : finales) {
            EXPECT_EQ(std::trunc(l.prix), l.prix);
            EXPECT_GE(l.quantite, 1);
            unites -= l.quantite;
        }
        EXPECT_EQ(unites, 0) << "every unit is sold exactly once";
    }
}
