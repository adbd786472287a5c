#pragma once

// What other features use of the catalogue's stock: the catalogue providers (products,
// packagings, categories and their colours), the sale levels of a product, their prices,
// the packaging found by a scanned barcode and quantities in readable French.
#include "features/stock/catalogue_providers.h"
#include "features/stock/entrees_catalogue.h"
#include "features/stock/formulaire_produit.h"
#include "features/stock/niveaux_vente.h"
#include "features/stock/prix_article.h"
#include "features/stock/quantites_lisibles.h"
