// A product's stock state and its stock figure's tooltip.
#include "features/stock/etat_stock.h"
#include "features/stock/stock.h"

#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Stock;
using namespace Kovalu::Catalogue;
using namespace Qt::StringLiterals;

namespace {

// Defaults to a tracked product without serial numbers, so the rows below name those flags only
// where they matter.
Local::LocalProduit produit(qint64 stock, qint64 alerte, bool suivi = true, bool serie = false)
{
    Local::LocalProduit p;
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.suiviStock = suivi;
    p.gereParSerie = serie;
    return p;
}

TEST(EtatStockTest, FromStockAlertAndTracking)
{
    struct Cas {
        Local::LocalProduit produit;
        EtatStock attendu;
        const char *libelle;
    };
    // A stock of zero or less is finished whatever the alert. The alert bound is inclusive: 5 with
    // an alert of 5 is nearly finished, 6 is not. The last row has a stock of 0 too, but being
    // untracked wins over being finished.
    const std::vector<Cas> cas{
        {produit(0, 0), EtatStock::fini, "Fini"},
        {produit(-2, 5), EtatStock::fini, "Fini"},
        {produit(3, 0), EtatStock::enStock, "En stock"},
        {produit(5, 5), EtatStock::bientotFini, "Bientôt fini"},
        {produit(1, 5), EtatStock::bientotFini, "Bientôt fini"},
        {produit(6, 5), EtatStock::enStock, "En stock"},
        {produit(0, 0, false), EtatStock::sansSuivi, "Sans stock"},
    };
    for (const Cas &c : cas) {
        const EtatStock etat = etatStock(c.produit);
        // Prints stock/alert on failure, since the rows have no name of their own.
        EXPECT_EQ(etat, c.attendu) << c.produit.stockActuel << "/" << c.produit.stockAlerte;
        EXPECT_EQ(libelleEtat(etat), QString::fromUtf8(c.libelle));
    }
    EXPECT_EQ(int(EtatStock::sansSuivi), 3) << "the table sorts untracked products last";
    EXPECT_EQ(couleursEtat(EtatStock::fini).texte, QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(couleursEtat(EtatStock::bientotFini).texte, QColor(0xB8, 0x6E, 0x00));
}

TEST(EtatStockTest, TooltipOfTheStockFigure)
{
    // The breakdown is put before the action when it says more than the bare figure. For 27 shown
    // as "27" it would repeat the cell, so the next case expects the action alone.
    EXPECT_EQ(infobulleStock(produit(27, 5), u"2 cartons + 3 pièces"_s), u"2 cartons + 3 pièces — ajouter ou retirer"_s);
    EXPECT_EQ(infobulleStock(produit(27, 5), u"27"_s), u"Ajouter ou retirer"_s);
    // Serial products are adjusted by IMEI, so the wording of the action changes.
    EXPECT_EQ(infobulleStock(produit(2, 5, true, true), u"2"_s), u"Ajouter ou retirer des IMEI"_s);
}

} // namespace
