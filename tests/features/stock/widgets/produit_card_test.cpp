// A product as the stock list paints it: its price per unit, the trailing part of its row, the
// card's tag, and its row of the desktop table with the sort values.
#include "core/utils/accords.h"
#include "features/stock/etat_stock.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/produit_card.h"
#include "features/stock/widgets/produit_ligne.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Kovalu::Catalogue;
using namespace Qt::StringLiterals;

namespace {

Local::LocalProduit produit(qint64 stock, qint64 alerte, bool suivi = true)
{
    Local::LocalProduit p;
    p.id = u"p"_s;
    p.nom = u"Savon Marseille"_s;
    p.prixVenteSuggere = 1500;
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.suiviStock = suivi;
    return p;
}

TEST(ProduitCardTest, StatesTagsAndTableRowsAsATable)
{
    struct Cas {
        Local::LocalProduit produit;
        const char *etat;      // the table's state tag
        const char *carte;     // the card's tag
        QVariant stockTri;     // the table's stock sort value
        int rang;
        const char *stock;     // the table's stock cell
    };
    const std::vector<Cas> cas{
        {produit(0, 0), "Fini", "Fini", qint64(0), 0, "0 pièce"},
        {produit(3, 0), "En stock", "3 en stock", qint64(3), 2, "3 pièces"},
        {produit(5, 5), "Bientôt fini", "5 en stock", qint64(5), 1, "5 pièces"},
        {produit(0, 0, false), "Sans stock", "Sans stock", QVariant(), 3, "—"},
    };
    for (const Cas &c : cas) {
        ElementTableauStock e = elementProduit(c.produit);
        e.rayon = u"Sans rayon"_s;
        e.stockLisible = c.produit.suiviStock ? QString::fromUtf8(c.stock) : QString();
        const auto ligne = ligneProduitTableau(e);
        ASSERT_EQ(ligne.cellules.size(), 8) << c.etat;
        ASSERT_TRUE(ligne.cellules[colEtat].etiquette) << c.etat;
        EXPECT_EQ(ligne.cellules[colEtat].etiquette->texte, QString::fromUtf8(c.etat));
        EXPECT_EQ(ligne.cellules[colStock].texte, QString::fromUtf8(c.stock)) << c.etat;
        EXPECT_EQ(texteEtiquetteCarte(c.produit), QString::fromUtf8(c.carte));
        EXPECT_EQ(ligne.valeursTri.at(colStock), c.stockTri) << c.etat;
        EXPECT_EQ(ligne.valeursTri.at(colEtat).toInt(), c.rang) << c.etat;
        EXPECT_FALSE(ligne.valeursTri.at(colChoix).isValid());
        EXPECT_EQ(ligne.valeursTri.at(colProduit).toString(), u"Savon Marseille"_s);
        EXPECT_EQ(ligne.cellules[colRayon].texte, u"Sans rayon"_s);
    }
    // No purchase price: a dash and no sort value.
    const auto sansCout = ligneProduitTableau(elementProduit(produit(3, 0)));
    EXPECT_EQ(sansCout.cellules[colCout].texte, u"—"_s);
    EXPECT_FALSE(sansCout.valeursTri.at(colCout).isValid());
}

TEST(ProduitCardTest, RetailProductReadsPerUnitAcrossItsLevels)
{
    // A "pièce" product with a "Carton" of 12, 27 in stock.
    Local::LocalProduit p = produit(27, 5);
    p.unite = u"Pièce"_s;
    p.prixVenteSuggere = 500;
    const std::vector<Local::LocalConditionnement> cartons{
        {.id = u"c"_s, .boutiqueId = u"b1"_s, .produitId = u"p"_s, .nom = u"Carton"_s, .facteur = 12, .prixVente = 5500}};
    const auto niveaux = niveauxDeVente(p, cartons);
    ASSERT_EQ(niveaux.size(), 2u);
    const QString lisible = stockLisible(p.stockActuel, niveaux, p.unite);
    EXPECT_EQ(lisible, u"2 cartons + 3 pièces"_s);
    ApercuProduit a{.produit = &p, .unite = Kovalu::Core::enMinuscule(niveaux.front().nom), .stockNiveaux = lisible};
    EXPECT_EQ(lignePrix(a), u"500\u00A0F pièce"_s);
    EXPECT_EQ(infobulleStock(p, lisible), u"2 cartons + 3 pièces — ajouter ou retirer"_s);
    // Without levels the price stands alone.
    EXPECT_EQ(lignePrix({.produit = &p}), u"500\u00A0F"_s);
}

TEST(ProduitCardTest, TrailingPartByTradeAndTracking)
{
    const Local::LocalProduit suivi = produit(3, 1);
    const Local::LocalProduit plat = produit(0, 0, false);
    EXPECT_EQ(finDeLigne({.produit = &suivi}), FinDeLigne::puceStock);
    EXPECT_EQ(finDeLigne({.produit = &suivi, .restaurant = true}), FinDeLigne::puceStock);
    EXPECT_EQ(finDeLigne({.produit = &plat}), FinDeLigne::sansStock);
    EXPECT_EQ(finDeLigne({.produit = &plat, .restaurant = true}), FinDeLigne::disponibilite);
    EXPECT_EQ(libelleDisponibilite(true), u"Pas disponible"_s);
    EXPECT_EQ(libelleDisponibilite(false), u"Disponible"_s);
    // The restaurant's table shows availability in place of "Sans stock".
    ElementTableauStock e = elementProduit(plat);
    e.restaurant = true;
    e.epuise = true;
    const auto ligne = ligneProduitTableau(e);
    EXPECT_EQ(ligne.cellules[colEtat].etiquette->texte, u"Pas disponible"_s);
    // The chip holds the figure and the label, at least 76 wide, inside the row.
    const QRectF zone(0, 0, 400, kHauteurProduitCard);
    const QRectF puce = zoneFinDeLigne(zone, {.produit = &suivi});
    EXPECT_GE(puce.width(), 76);
    EXPECT_TRUE(zone.contains(puce));
    EXPECT_EQ(hauteurCarteProduit(1.0), 122);
    EXPECT_EQ(hauteurCarteProduit(1.2), 140);
}

} // namespace
