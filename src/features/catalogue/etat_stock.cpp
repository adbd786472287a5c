/*
 * Derives a product's stock state from its tracking flag, stock and alert threshold.
 */
#include "features/catalogue/catalogue.h"

namespace Kovalu::Catalogue {

EtatStock etatStock(const Local::LocalProduit &produit)
{
    // Tested first, so an untracked product at stock 0 is not reported as finished.
    if (!produit.suiviStock)
        return EtatStock::sansSuivi;
    if (produit.stockActuel <= 0)
        return EtatStock::fini;
    // The threshold itself counts as low: with an alert of 5, stock 5 gives bientotFini and 6
    // gives enStock.
    return produit.stockActuel <= produit.stockAlerte ? EtatStock::bientotFini : EtatStock::enStock;
}

bool estFini(const Local::LocalProduit &produit)
{
    return etatStock(produit) == EtatStock::fini;
}

bool estBientotFini(const Local::LocalProduit &produit)
{
    return etatStock(produit) == EtatStock::bientotFini;
}

} // namespace Kovalu::Catalogue
