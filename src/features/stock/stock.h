#pragma once

// What other features use of the catalogue's stock: the catalogue providers (products,
// packagings, categories and their colours), a product's stock state, the sale levels of a
// product, the price tiers and the price at a tier, the packaging found by a scanned barcode,
// quantities in readable French, the one service that writes products, the kinds of product, the
// sheet to pick one, the naming and grouping of a model's variants and the screen that creates
// them; stock movements and their journal, the local effects of an accepted return, and
// serial-numbered units.
#include "features/stock/catalogue_providers.h"
#include "features/stock/entrees_catalogue.h"
#include "features/stock/etat_stock.h"
#include "features/stock/formulaire_produit.h"
#include "features/stock/inventaire.h"
#include "features/stock/inventaire_comptage.h"
#include "features/stock/inventaire_exports.h"
#include "features/stock/journal_mouvements.h"
#include "features/stock/widgets/menu_niveau.h"
#include "features/stock/mouvements_stock.h"
#include "features/stock/niveaux_vente.h"
#include "features/stock/nouveau_modele.h"
#include "features/stock/prix_article.h"
#include "features/stock/produit_unites.h"
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/providers/produits_crud_notifier.h"
#include "features/stock/quantites_lisibles.h"
#include "features/stock/retour_stock.h"
#include "features/stock/saisie_detail.h"
#include "features/stock/tarif.h"
#include "features/stock/screens/categorie_form.h"
#include "features/stock/screens/categories_screen.h"
#include "features/stock/screens/comptage_screen.h"
#include "features/stock/screens/feuille_types.h"
#include "features/stock/screens/inventaire_bilan_screen.h"
#include "features/stock/screens/inventaire_detail_screen.h"
#include "features/stock/screens/inventaires_screen.h"
#include "features/stock/screens/mouvement_stock_dialog.h"
#include "features/stock/screens/mouvements_stock_screen.h"
#include "features/stock/screens/nouveau_modele_screen.h"
#include "features/stock/screens/stock_recherche.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/type_produit.h"
#include "features/stock/variantes.h"
