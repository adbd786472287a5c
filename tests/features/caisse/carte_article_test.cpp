// The figures of a cart line (amount shown, stock overrun) and its card.
#include "vues_panier_fixture.h"

#include <cmath>
#include <numeric>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;

namespace {

// Works on its own copy and returns it. `prixLot` is the price of the whole lot, not of the line,
// so the lines of one lot must be given the same figure, as the tests below do.
PanierItem dansLeLot(PanierItem l, double prixLot)
{
    l.lotId = u"L1"_s;
    l.lotNom = u"Savons"_s;
    l.lotPrixTotal = prixLot;
    return l;
}

// The list is moved into a shared constant one, so the index keeps its products after this
// function returns.
Catalogue::IndexProduits indexDe(std::vector<Local::LocalProduit> produits)
{
    return Catalogue::IndexProduits(std::make_shared<const Local::ListeProduits>(std::move(produits)));
}

// The product varies in just the three things that decide an overrun: its stock, whether it goes
// by serial number and whether its stock is tracked. Its id "riz" matches the cart lines of the
// overrun test.
Local::LocalProduit suivi(qint64 stock, bool serie = false, bool suivi = true)
{
    Local::LocalProduit p;
    p.id = u"riz"_s;
    p.nom = u"Riz"_s;
    p.stockActuel = stock;
    p.gereParSerie = serie;
    p.suiviStock = suivi;
    return p;
}

TEST(MontantAfficheLigne, PlainLinesAndLotSharesInProportion)
{
    const PanierItem simple{.produitId = u"a"_s, .nom = u"A"_s, .prixUnitaire = 1000, .quantite = 3, .remise = 10};
    // The plain line gives 1000 × 3 less 10 %, 2700. In the lot the lines are worth 600 and 400 at
    // their own prices, 1000 together, so the 900 is split 900 × 600 / 1000 = 540 and 360.
    const QList<PanierItem> panier{simple, dansLeLot(ligneDe("b", "B", 300, 2), 900), dansLeLot(ligneDe("c", "C", 400), 900)};
    const std::span<const PanierItem> vue(panier.cbegin(), panier.cend());
    EXPECT_DOUBLE_EQ(montantAfficheLigne(vue, panier[0]), 2700);
    EXPECT_DOUBLE_EQ(montantAfficheLigne(vue, panier[1]), 540);
    EXPECT_DOUBLE_EQ(montantAfficheLigne(vue, panier[2]), 360);

    // Lines priced at zero give no proportion to share by, a division of zero by zero. The result
    // has to be a plain 0, even though the lot has a price.
    const QList<PanierItem> gratuits{dansLeLot(ligneDe("b", "B", 0), 900), dansLeLot(ligneDe("c", "C", 0), 900)};
    const std::span<const PanierItem> zero(gratuits.cbegin(), gratuits.cend());
    EXPECT_DOUBLE_EQ(montantAfficheLigne(zero, gratuits[0]), 0);
    EXPECT_DOUBLE_EQ(montantAfficheLigne(zero, gratuits[1]), 0);
}

// The cards show whole francs rounded as one running sum, as the receipt prints the lines, so that
// they add up to the subtotal under them: 1 063, 1 062 and 1 063 F for three lines of 1 062,50 F.
TEST(MontantAfficheLigne, TheCardsAddUpToTheSubtotal)
{
    PanierItem demi{.produitId = u"a"_s, .nom = u"A"_s, .prixUnitaire = 1250, .quantite = 1, .remise = 15};
    const QList<PanierItem> panier{demi, demi, demi, dansLeLot(ligneDe("b", "B", 300, 2), 900.5),
                                   dansLeLot(ligneDe("c", "C", 400), 900.5)};
    const std::span<const PanierItem> vue(panier.cbegin(), panier.cend());
    const FiguresPanier figures(vue);
    // Each card is the rounded running sum less the previous one. The sums 1062.5, 2125, 3187.5,
    // 3727.8 and 4088 round to 1063, 2125, 3188, 3728 and 4088, whose steps are the five figures.
    // Rounding each line alone would give 1063 three times and a total one franc too high.
    EXPECT_EQ(figures.montantsAffiches, (std::vector<double>{1063, 1062, 1063, 540, 360}));
    EXPECT_EQ(std::accumulate(figures.montantsAffiches.begin(), figures.montantsAffiches.end(), 0.0),
              std::round(sousTotalPanier(vue)));
}

TEST(StockDepasse, CountsEveryLevelOfTheProductInBaseUnits)
{
    PanierItem cartons = ligneDe("riz", "Riz carton", 12000, 2);
    cartons.facteur = 12;
    const PanierItem pieces = ligneDe("riz", "Riz", 1000, 5);
    const QList<PanierItem> panier{cartons, pieces};
    const std::span<const PanierItem> vue(panier.cbegin(), panier.cend());
    // The cart needs 2 × 12 + 5 = 29 base units. A stock of 20 or 0 is returned as it is, being
    // what is left and not what is missing, and 29 is just enough, so there is no overrun. Both
    // lines give the same answer, since they draw on one stock.
    const struct {
        qint64 stock;
        std::optional<qint64> attendu;
    } cas[] = {{20, 20}, {0, 0}, {29, std::nullopt}};
    for (const auto &c : cas) {
        const auto index = indexDe({suivi(c.stock)});
        EXPECT_EQ(stockDepasse(index, vue, panier[0]), c.attendu) << c.stock;
        EXPECT_EQ(stockDepasse(index, vue, panier[1]), c.attendu) << c.stock;
    }
    // Never for serial lines, serial or untracked products, free lines or unknown products.
    PanierItem serie = pieces;
    serie.numeroSerie = u"3567"_s;
    EXPECT_EQ(stockDepasse(indexDe({suivi(0)}), vue, serie), std::nullopt);
    EXPECT_EQ(stockDepasse(indexDe({suivi(0, true)}), vue, pieces), std::nullopt);
    EXPECT_EQ(stockDepasse(indexDe({suivi(0, false, false)}), vue, pieces), std::nullopt);
    PanierItem libre = pieces;
    libre.produitId.reset();
    EXPECT_EQ(stockDepasse(indexDe({suivi(0)}), vue, libre), std::nullopt);
    EXPECT_EQ(stockDepasse(indexDe({}), vue, pieces), std::nullopt);
}

TEST(BoutonCarre, IconSizesFollowTheSide)
{
    // The flag changes the proportion and not only the size: 36 with it gives a larger icon than
    // 38 without it.
    EXPECT_EQ(BoutonCarre::tailleIcone(36, true), 21);
    EXPECT_EQ(BoutonCarre::tailleIcone(28, true), 18);
    EXPECT_EQ(BoutonCarre::tailleIcone(38, false), 20);
    EXPECT_EQ(BoutonCarre::tailleIcone(30, false), 17);
}

class CarteArticleTest : public VuesPanierFixture {
protected:
    // The line goes into the cart before the card shows it, because the card's buttons change the
    // cart and not the copy they were given. Each call adds another card to the same window, so a
    // test must use the pointer it got last.
    CarteArticle *carte(const PanierItem &ligne, bool tactile = false, CarteArticle::Affichage affichage = {},
                        CarteArticle::Actions actions = {})
    {
        panier({ligne});
        auto *c = new CarteArticle(*container, tactile, &fenetre);
        c->resize(380, c->sizeHint().height());
        c->afficher(ligne, 0, false, affichage, std::move(actions));
        c->show();
        tourner();
        return c;
    }
};

TEST_F(CarteArticleTest, TextsOfSerialDiscountedLotAndFreeLines)
{
    PanierItem serie = ligneDe("tel", "Téléphone", 85000);
    serie.numeroSerie = u"356789"_s;
    auto *c = carte(serie);
    EXPECT_EQ(c->texteInfo(), u"IMEI 356789 · 85\u00A0000\u00A0F l’unité"_s);
    // A serial number stands for one unit, so the line has nothing to count: no buttons and no
    // field.
    EXPECT_FALSE(c->boutonMoins()->isVisibleTo(c));
    EXPECT_FALSE(c->boutonPlus()->isVisibleTo(c));
    EXPECT_FALSE(c->champQuantite()->isVisibleTo(c));

    PanierItem remise = ligneDe("a", "Savon", 1000, 2);
    remise.remise = 12.5;
    // The struck-out text is the price before discount, 2 × 1000 = 2000; the 1750 after 12.5 % off
    // is handed in by the caller.
    c = carte(remise, false, {.montant = 1750});
    EXPECT_EQ(c->texteInfo(), u"1\u00A0000\u00A0F l’unité · remise 12,5 %"_s);
    EXPECT_EQ(c->texteBarre(), u"2\u00A0000\u00A0F"_s);
    // A whole percentage must print without decimals, "10 %", where 12.5 keeps its comma.
    remise.remise = 10;
    c = carte(remise);
    EXPECT_TRUE(c->texteInfo().endsWith(u"remise 10 %"_s));
    c = carte(ligneDe("a", "Savon", 1000));
    EXPECT_FALSE(c->texteInfo().contains(u"remise"_s));
    EXPECT_TRUE(c->texteBarre().isEmpty());

    // The lot is given an id but no name, so the card falls back on the word "Lot". Its quantity
    // can't be raised from here; the line has to be separated first.
    PanierItem lot = ligneDe("a", "Savon", 300);
    lot.lotId = u"L"_s;
    c = carte(lot);
    EXPECT_EQ(c->texteLot(), u"Prix groupé « Lot »"_s);
    EXPECT_TRUE(c->boutonSeparer()->isVisibleTo(c));
    EXPECT_FALSE(c->boutonPlus()->isVisibleTo(c));

    c = carte(ligneDe("a", "Riz", 500), false, {.depasse = 3});
    EXPECT_EQ(c->texteStock(), u"Plus que 3 en stock"_s);
    // Zero is a value and not the absence of one: it must still show a warning, with its own
    // wording.
    c = carte(ligneDe("a", "Riz", 500), false, {.depasse = 0});
    EXPECT_EQ(c->texteStock(), u"Plus en stock"_s);
}

TEST_F(CarteArticleTest, TouchTargetsAndTheQuantityShownByTactile)
{
    // The edit button depends on a handler being supplied. This card has one and shows the button;
    // the touch card below gets none and hides it.
    auto *bureau = carte(ligneDe("a", "Riz", 500, 2), false, {}, {.onModifier = [] {}});
    EXPECT_EQ(bureau->boutonEnlever()->width(), 30);
    EXPECT_EQ(bureau->boutonPlus()->width(), 30);
    EXPECT_TRUE(bureau->champQuantite()->isVisibleTo(bureau));
    EXPECT_TRUE(bureau->boutonModifier()->isVisibleTo(bureau));
    auto *tactile = carte(ligneDe("a", "Riz", 500, 2), true);
    EXPECT_EQ(tactile->boutonEnlever()->width(), 38);
    EXPECT_EQ(tactile->boutonMoins()->width(), 38);
    EXPECT_FALSE(tactile->champQuantite()->isVisibleTo(tactile));
    EXPECT_EQ(tactile->quantiteTexte()->text(), u"2"_s);
    EXPECT_FALSE(tactile->boutonModifier()->isVisibleTo(tactile));
}

TEST_F(CarteArticleTest, StepsAddUpFromTheCartAndMinusAtOneRemoves)
{
    auto *c = carte(ligneDe("a", "Riz", 500, 1));
    // Quick taps before any redraw still add up.
    QTest::mouseClick(c->boutonPlus(), Qt::LeftButton);
    QTest::mouseClick(c->boutonPlus(), Qt::LeftButton);
    EXPECT_EQ(lignes().at(0).quantite, 3);
    panier({ligneDe("a", "Riz", 500, 1)});
    // Minus on a quantity of one takes the line out instead of leaving it at zero.
    QTest::mouseClick(c->boutonMoins(), Qt::LeftButton);
    EXPECT_TRUE(lignes().isEmpty());
}

TEST_F(CarteArticleTest, TheQuantityFieldTakesFiveDigitsAndIgnoresZero)
{
    auto *c = carte(ligneDe("a", "Riz", 500, 2));
    ChampQuantite *champ = c->champQuantite();
    champ->setFocus();
    tourner();
    // Selecting first makes the typing replace the 2. The sixth 9 is refused, which leaves 99999,
    // and Enter writes it to the cart.
    champ->selectAll();
    QTest::keyClicks(champ, u"999999"_s);
    EXPECT_EQ(champ->text(), u"99999"_s);
    QTest::keyClick(champ, Qt::Key_Return);
    tourner();
    EXPECT_EQ(lignes().at(0).quantite, 99999);

    panier({ligneDe("a", "Riz", 500, 2)});
    // The cart was replaced behind the card's back, so the card is shown the line again before the
    // next entry.
    c->afficher(lignes().at(0), 0, false, {}, {});
    champ->setFocus();
    champ->setText(u"0"_s);
    // This time the entry ends by losing the focus and not by Enter. Zero is not taken as a
    // removal: the cart keeps 2 and the field goes back to it.
    champ->clearFocus();
    tourner();
    EXPECT_EQ(lignes().at(0).quantite, 2);
    EXPECT_EQ(champ->text(), u"2"_s);
}

} // namespace
